// Where the editor keeps what must outlive a run but is no setting: copies of
// files being written in place, the record of the temporary copies it made.
// $XDG_STATE_HOME/vellix when that variable holds an absolute path, else
// ~/.local/state/vellix; only the user may enter it (mode 0700).
#pragma once

#include <QString>

namespace StateDirectory {

QString path();
// The folder of that name in it, made (with the directory) when missing;
// empty when it cannot be made.
QString folder(const QString &name);

} // namespace StateDirectory
