// The table from command id to the call that carries the command out.
#pragma once

#include <QHash>

#include <functional>

class CommandDispatcher {
public:
    using Handler = std::function<void(int id)>;

    void add(int id, Handler handler);
    void addRange(int first, int last, const Handler &handler);
    [[nodiscard]] bool has(int id) const;
    // Runs the command; false when no command has the id (it then does nothing).
    // Not const: the command may change the table.
    bool dispatch(int id);

private:
    QHash<int, Handler> m_handlers;
};
