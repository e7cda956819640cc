// Small integer ids for C++ types, handed out on first use and stable for the rest of the run:
// every class, and every closed instance of a class template, gets its own. They route things
// inside one run only; never store or send them.
#pragma once

namespace framework {

namespace detail {
int NextTypeId();
}  // namespace detail

template <class T>
int TypeId() {
    static const int id = detail::NextTypeId();
    return id;
}

}  // namespace framework
