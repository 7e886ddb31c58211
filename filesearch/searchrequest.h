// What a search in files is asked to do, as the Find in Files dialog says.
#pragma once

#include <QString>
#include <QtGlobal>

struct FileSearchRequest {
    static constexpr int kDefaultSizeLimitMb = 50;

    QString find;
    QString replace;
    bool replacing = false; // Replace in Files: the results are a preview
    bool caseSensitive = false;
    bool regularExpression = false;
    QString folder;
    QString patterns; // as the options write them: "*.HTM?;*.CSS"
    bool subfolders = true;
    qint64 sizeLimit = qint64(kDefaultSizeLimitMb) << 20; // larger files are skipped
};
