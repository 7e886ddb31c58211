/*
 * Holds the one search record, built on the first call.
 */
#include "markup/searchstate.h"

SearchState &SearchState::shared()
{
    static SearchState state;
    return state;
}
