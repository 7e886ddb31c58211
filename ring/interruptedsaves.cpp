#include "ring/interruptedsaves.h"

#include "ring/filestamp.h"
#include "ring/inplacebackup.h"
#include "ring/safefilewriter.h"

#include <QFile>

namespace {

void removeCopy(const QString &copy)
{
    if (!copy.isEmpty())
        QFile::remove(copy);
}

} // namespace

std::vector<InterruptedSave> findInterruptedSaves()
{
    std::vector<InterruptedSave> saves;
    for (StateRecord &record : StateRecord::abandoned(InPlaceBackup::folder())) {
        InterruptedSave save;
        save.target = QFile::decodeName(record.field(InPlaceBackup::kTarget));
        save.copy = QFile::decodeName(record.field(InPlaceBackup::kCopy));
        const FileStamp before = FileStamp::fromFields(record.fields());
        const bool ready = record.field(InPlaceBackup::kState) == InPlaceBackup::kReady;
        // Not ready: the copy was still being made, and the file not yet touched. Unchanged
        // since: the writing never began.
        if (!ready || save.target.isEmpty() || save.copy.isEmpty() || !QFile::exists(save.copy) ||
            (before.valid && FileStamp::of(save.target) == before)) {
            removeCopy(save.copy);
            record.remove();
            continue;
        }
        save.record = std::move(record);
        saves.push_back(std::move(save));
    }
    return saves;
}

bool restoreInterruptedSave(InterruptedSave &save)
{
    QFile copy(save.copy);
    if (!copy.open(QIODevice::ReadOnly))
        return false;
    const QByteArray old = copy.readAll();
    if (copy.error() != QFileDevice::NoError)
        return false;
    // Written as any save is: should this one be cut short too, a copy of it is kept in turn.
    SafeFileWriter writer(save.target);
    if (!writer.open(old.size()) || !writer.write(old.constData(), old.size()) || !writer.commit())
        return false;
    discardInterruptedSave(save);
    return true;
}

void discardInterruptedSave(InterruptedSave &save)
{
    removeCopy(save.copy);
    save.record.remove();
}
