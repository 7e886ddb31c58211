// Does something once a condition holds, checked from the event loop while a
// run is in progress (the run blocks the test until it ends).
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class During : public QObject {
public:
    During(std::function<bool()> when, std::function<void()> what)
        : m_when(std::move(when)), m_what(std::move(what))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_done && m_when()) {
                m_done = true;
                m_what();
            }
        });
        m_timer.start(10);
    }
    [[nodiscard]] bool done() const { return m_done; }

private:
    std::function<bool()> m_when;
    std::function<void()> m_what;
    QTimer m_timer;
    bool m_done = false;
};
