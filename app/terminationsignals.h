// SIGTERM, SIGHUP and SIGINT turned into a Qt signal on the main thread, so
// that a desktop's logout, a closed terminal or a kill ends the editor the
// ordinary way (its temporary copies removed, its programs stopped, its
// settings written) instead of cutting it off. One at a time.
#pragma once

#include "core/programsignals.h"

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // The dispositions from before come back.
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
    ProgramSignalDispositions m_before{};
};
