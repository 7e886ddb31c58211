#include "core/commanddispatcher.h"

void CommandDispatcher::add(int id, Handler handler)
{
    // QHash::insert copies; emplace moves the handler in and also replaces an earlier one.
    m_handlers.emplace(id, std::move(handler));
}

void CommandDispatcher::addRange(int first, int last, const Handler &handler)
{
    for (int id = first; id <= last; ++id)
        m_handlers.insert(id, handler);
}

bool CommandDispatcher::has(int id) const
{
    return m_handlers.contains(id);
}

bool CommandDispatcher::dispatch(int id)
{
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.constEnd())
        return false;
    const Handler handler = it.value(); // the command may change the table
    handler(id);
    return true;
}
