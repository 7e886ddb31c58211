// The live preview: the current document shown as a page beside its text, served from memory,
// brought up to date a moment after typing stops; the element at the caret outlined in the
// page, and a Ctrl+click in the page putting the caret at the element's tag. Options › Live
// Preview turns it on and off; test mode takes the whole area while it lasts.
#pragma once

#include "testmode/previewmarkup.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <vector>

class EditControl;
class PreviewSplit;
class PreviewView;
class QUrl;
class Ring;
struct APPDATA;
struct ViewerLibrary;
struct PreviewLayout;
struct PreviewPage;

class LivePreview : public QObject {
    Q_OBJECT

public:
    // How long typing must pause before the page is brought up to date.
    static constexpr int kPauseMs = 300;

    // library: where the preview page comes from; it outlives the preview.
    LivePreview(Ring &ring, const ViewerLibrary &library, PreviewSplit *split);
    ~LivePreview() override;

    // Options › Live Preview.
    void toggle();
    // The document area was laid out anew: another document may be current, test mode may have
    // begun or ended, the preview may have been turned on or off.
    void relayout();
    // The editor ends: the page goes, and nothing else happens.
    void shutDown();

    [[nodiscard]] PreviewView *view() const { return m_view; }

    LivePreview(const LivePreview &) = delete;
    LivePreview &operator=(const LivePreview &) = delete;

private:
    [[nodiscard]] bool wanted() const;
    bool ensureView();
    void destroyView();
    void forgetPending();
    void attach(EditControl *edit, int serial);
    void textChanged();
    void textEdited(qint64 at, qint64 removed, qint64 inserted);
    void update();
    void pageBuilt(quint64 serial, PreviewPage &page);
    void caretMoved();
    void outlineCaretElement(bool afterLoad);
    void pageShown(bool ok);
    void elementClicked(int offset);
    void linkActivated(const QUrl &url);
    void layoutChanged(const PreviewLayout &layout);

    Ring &m_ring;
    APPDATA &m_app;
    const ViewerLibrary &m_library;
    PreviewSplit *m_split;
    PreviewView *m_view = nullptr;
    // The document shown, by its serial number (0: none), where its page stands, and its text.
    int m_serial = 0;
    QString m_pagePath;
    QPointer<EditControl> m_edit;
    QMetaObject::Connection m_textWatch;
    QMetaObject::Connection m_caretWatch;
    QMetaObject::Connection m_editWatch;
    QMetaObject::Connection m_replaceWatch;
    QTimer m_pause;
    QTimer m_caret;
    // The page is made from a copy of the text in a thread of its own, one at a time: a
    // megabyte takes longer than a frame.
    QThreadPool m_builder;
    quint64 m_buildSerial = 0;
    // The elements of the text as last shown; in step with the text until it changes again.
    std::vector<SourceElement> m_elements;
    // The edits of the text since the copy the page shown was made from, in bytes, so that a
    // Ctrl+click finds its tag where it stands now; a whole new text (at -1) loses the track.
    // The first m_editsBeforeCopy of them came before the copy the next page is being made from.
    struct TextEdit {
        qint64 at;
        qint64 removed;
        qint64 inserted;
    };
    std::vector<TextEdit> m_edits;
    std::size_t m_editsBeforeCopy = 0;
    bool m_inStep = false;
    bool m_changedSinceCopy = false;
    bool m_building = false;
    bool m_loading = false;
    bool m_updateWaits = false;
    // The page shows a followed file instead of the document.
    bool m_showsOtherFile = false;
    // Where a followed link asked to go in the next page shown ("#part" without "#").
    QString m_fragment;
    int m_outlined = -1;
};
