/*
 * Goes through the command set of one control and takes the keys from each command that is not on
 * a fixed list, leaving listed commands with the keys they already have. The commands themselves
 * stay in the set, and other controls are untouched, so each control needs its own call.
 */
#include "editor/plainkeys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QList>

// Only plain editing keeps QScintilla's bindings: the hotkey table decides what
// every other key does.
void keepOnlyPlainEditingKeys(QsciScintilla *sci)
{
    // The list names what stays, so a command missing from it loses its keys without further
    // notice; zooming and duplicating a line are examples. It is built on the first call and
    // shared by later ones.
    static const QList<QsciCommand::Command> kept = {
        QsciCommand::LineDown,
        QsciCommand::LineDownExtend,
        QsciCommand::LineUp,
        QsciCommand::LineUpExtend,
        QsciCommand::LineScrollDown,
        QsciCommand::LineScrollUp,
        QsciCommand::CharLeft,
        QsciCommand::CharLeftExtend,
        QsciCommand::CharRight,
        QsciCommand::CharRightExtend,
        QsciCommand::WordLeft,
        QsciCommand::WordLeftExtend,
        QsciCommand::WordRight,
        QsciCommand::WordRightExtend,
        QsciCommand::Home,
        QsciCommand::HomeExtend,
        QsciCommand::VCHome,
        QsciCommand::VCHomeExtend,
        QsciCommand::HomeDisplay,
        QsciCommand::HomeDisplayExtend,
        QsciCommand::LineEnd,
        QsciCommand::LineEndExtend,
        QsciCommand::LineEndDisplay,
        QsciCommand::LineEndDisplayExtend,
        QsciCommand::DocumentStart,
        QsciCommand::DocumentStartExtend,
        QsciCommand::DocumentEnd,
        QsciCommand::DocumentEndExtend,
        QsciCommand::PageUp,
        QsciCommand::PageUpExtend,
        QsciCommand::PageDown,
        QsciCommand::PageDownExtend,
        QsciCommand::Delete,
        QsciCommand::DeleteBack,
        QsciCommand::DeleteWordLeft,
        QsciCommand::DeleteWordRight,
        QsciCommand::Newline,
        QsciCommand::Tab,
        QsciCommand::Backtab,
        QsciCommand::Cancel,
        QsciCommand::Undo,
        QsciCommand::Redo,
        QsciCommand::SelectionCut,
        QsciCommand::SelectionCopy,
        QsciCommand::Paste,
        QsciCommand::SelectAll,
        QsciCommand::EditToggleOvertype,
    };
    for (QsciCommand *command : sci->standardCommands()->commands()) {
        if (kept.contains(command->command()))
            continue;
        // A command can answer to two keys, and zero unbinds one of them. Clearing only the first
        // would leave the command within reach of the other.
        command->setKey(0);
        command->setAlternateKey(0);
    }
}
