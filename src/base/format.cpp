#include "base/format.h"

#include <exception>

#include <fmt/args.h>
#include <fmt/printf.h>

namespace kb {

std::string MapVerbs(std::string_view format, std::vector<char>* verbs) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        out += c;
        if (c != '%') continue;
        // copy flags, width and precision, then map the verb
        size_t j = i + 1;
        while (j < format.size() && std::string_view("+-# 0123456789.").find(format[j]) != std::string_view::npos)
            out += format[j++];
        if (j < format.size()) {
            char verb = format[j];
            out += (verb == 'v' || verb == 'w') ? 's' : verb;
            if (verbs && verb != '%') verbs->push_back(verb);
        }
        i = j;
    }
    return out;
}

namespace detail {

namespace {

using PrintfArgs = fmt::dynamic_format_arg_store<fmt::printf_context>;

// Each argument goes in with the type it was given; %v and %w take any value as text.
template <typename V>
void push(PrintfArgs& store, const V& value, char verb) {
    if (verb == 'v' || verb == 'w')
        store.push_back(fmt::format("{}", value));
    else
        store.push_back(value);
}

void pushArg(PrintfArgs& store, const FormatArg& a, char verb) {
    using K = FormatArg::Kind;
    switch (a.kind) {
        case K::Text: store.push_back(a.text); break;
        case K::Bool: push(store, a.b, verb); break;
        case K::Char: push(store, a.c, verb); break;
        case K::Int: push(store, a.i, verb); break;
        case K::UInt: push(store, a.u, verb); break;
        case K::LongLong: push(store, a.ll, verb); break;
        case K::ULongLong: push(store, a.ull, verb); break;
        case K::Float: push(store, a.f, verb); break;
        case K::Double: push(store, a.d, verb); break;
        case K::LongDouble: push(store, a.ld, verb); break;
    }
}

}  // namespace

std::string vsprintf(std::string_view format, const FormatArg* args, size_t count) {
    std::vector<char> verbs;
    const std::string f = MapVerbs(format, &verbs);
    verbs.resize(count, 0);
    try {
        PrintfArgs store;
        for (size_t i = 0; i < count; ++i) pushArg(store, args[i], verbs[i]);
        return fmt::vsprintf(fmt::string_view(f), store);
    } catch (const std::exception&) {
        return f;  // a malformed text shows as written rather than crashing a screen
    }
}

}  // namespace detail

}  // namespace kb
