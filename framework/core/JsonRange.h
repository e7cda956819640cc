// Range checks for reading JSON numbers into C++ types. nlohmann's get<T>() converts a number with a
// plain cast: 3e9 read as int is undefined behaviour and 3000000000 wraps. CheckNumbersFit<T> walks
// the value as T would read it (numbers, and the standard containers, pairs and optionals of them)
// and names the first number that does not fit. A type with its own from_json checks its own members.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace framework::Utility::Json {

namespace detail {

template <class T>
struct ElementsOf {
    static constexpr bool kSequence = false;
    static constexpr bool kMap = false;
};
template <class E, class... R>
struct ElementsOf<std::vector<E, R...>> {
    static constexpr bool kSequence = true, kMap = false;
    using Element = E;
};
template <class E, class... R>
struct ElementsOf<std::deque<E, R...>> : ElementsOf<std::vector<E>> {};
template <class E, class... R>
struct ElementsOf<std::list<E, R...>> : ElementsOf<std::vector<E>> {};
template <class E, class... R>
struct ElementsOf<std::set<E, R...>> : ElementsOf<std::vector<E>> {};
template <class E, class... R>
struct ElementsOf<std::multiset<E, R...>> : ElementsOf<std::vector<E>> {};
template <class E, class... R>
struct ElementsOf<std::unordered_set<E, R...>> : ElementsOf<std::vector<E>> {};
template <class E, size_t N>
struct ElementsOf<std::array<E, N>> : ElementsOf<std::vector<E>> {};
template <class K, class V, class... R>
struct ElementsOf<std::map<K, V, R...>> {
    static constexpr bool kSequence = false, kMap = true;
    using Key = K;
    using Value = V;
};
template <class K, class V, class... R>
struct ElementsOf<std::unordered_map<K, V, R...>> : ElementsOf<std::map<K, V>> {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// True when the whole number `value` (already truncated towards zero, as get<T>() does) is in T.
template <class T>
bool WholeFits(double value) {
    // 2^digits is exact as a double; T's range is [-2^digits, 2^digits) or [0, 2^digits).
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double low = std::is_signed_v<T> ? -limit : 0.0;
    return value >= low && value < limit;
}

template <class T>
bool IntegerFits(const nlohmann::json& value) {
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= kMax;
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < 0)
            return std::is_signed_v<T> && v >= static_cast<int64_t>(std::numeric_limits<T>::min());
        return static_cast<uint64_t>(v) <= kMax;
    }
    return WholeFits<T>(std::trunc(value.get<double>()));
}

template <class T>
bool NumberFits(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return true;  // get<bool>() takes only booleans and refuses a number itself
    } else if constexpr (std::is_integral_v<T>) {
        return IntegerFits<T>(value);
    } else {
        const double d = value.get<double>();
        return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

// Where a number that does not fit is ("" for the value itself) and how it reads.
struct Misfit {
    std::string path;
    std::string number;
};

template <class T>
std::optional<Misfit> FirstMisfit(const nlohmann::json& value) {
    using U = std::remove_cv_t<T>;
    auto inside = [](std::string step, std::optional<Misfit> misfit) {
        if (misfit)
            misfit->path = step + misfit->path;
        return misfit;
    };
    if constexpr (std::is_arithmetic_v<U>) {
        if (value.is_number() && !NumberFits<U>(value))
            return Misfit{"", value.dump()};
    } else if constexpr (IsOptional<U>::value) {
        if (!value.is_null())
            return FirstMisfit<typename U::value_type>(value);
    } else if constexpr (IsPair<U>::value) {
        // get<T>() reads a pair from the first two items of any array, converting the first before
        // it finds that a second is missing.
        if (value.is_array() && !value.empty()) {
            if (auto misfit = FirstMisfit<typename U::first_type>(value[0]))
                return inside("[0]", misfit);
            if (value.size() > 1)
                return inside("[1]", FirstMisfit<typename U::second_type>(value[1]));
        }
    } else if constexpr (ElementsOf<U>::kSequence) {
        if (value.is_array())
            for (size_t i = 0; i < value.size(); ++i)
                if (auto misfit = FirstMisfit<typename ElementsOf<U>::Element>(value[i]))
                    return inside("[" + std::to_string(i) + "]", misfit);
    } else if constexpr (ElementsOf<U>::kMap) {
        using Pair = std::pair<typename ElementsOf<U>::Key, typename ElementsOf<U>::Value>;
        if (value.is_object()) {
            for (const auto& item : value.items())
                if (auto misfit = FirstMisfit<typename ElementsOf<U>::Value>(item.value()))
                    return inside("[\"" + item.key() + "\"]", misfit);
        } else if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i)
                if (auto misfit = FirstMisfit<Pair>(value[i]))
                    return inside("[" + std::to_string(i) + "]", misfit);
        }
    }
    return std::nullopt;
}

}  // namespace detail

// Empty when every number of `value` fits where T puts it; otherwise which one does not, for a
// message ("3000000000.0 at [1] is out of range for its type").
template <class T>
std::string CheckNumbersFit(const nlohmann::json& value) {
    auto misfit = detail::FirstMisfit<T>(value);
    if (!misfit)
        return {};
    return misfit->number + (misfit->path.empty() ? "" : " at " + misfit->path) +
           " is out of range for its type";
}

}  // namespace framework::Utility::Json
