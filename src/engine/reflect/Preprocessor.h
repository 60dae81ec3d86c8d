/*
 * Applies a macro to each argument of a list by forcing rescans, since the preprocessor will not
 * expand a macro again inside its own expansion.
 */
#pragma once

// MORVANE_FOR_EACH(macro, data, a, b, c) expands to macro(data, a) macro(data, b) macro(data, c), for up to 256
// arguments.
#define MORVANE_PARENS ()
#define MORVANE_EXPAND(...) MORVANE_EXPAND4(MORVANE_EXPAND4(MORVANE_EXPAND4(MORVANE_EXPAND4(__VA_ARGS__))))
#define MORVANE_EXPAND4(...) MORVANE_EXPAND3(MORVANE_EXPAND3(MORVANE_EXPAND3(MORVANE_EXPAND3(__VA_ARGS__))))
#define MORVANE_EXPAND3(...) MORVANE_EXPAND2(MORVANE_EXPAND2(MORVANE_EXPAND2(MORVANE_EXPAND2(__VA_ARGS__))))
#define MORVANE_EXPAND2(...) MORVANE_EXPAND1(MORVANE_EXPAND1(MORVANE_EXPAND1(MORVANE_EXPAND1(__VA_ARGS__))))
#define MORVANE_EXPAND1(...) __VA_ARGS__

#define MORVANE_FOR_EACH(macro, data, ...) __VA_OPT__(MORVANE_EXPAND(MORVANE_FOR_EACH_STEP(macro, data, __VA_ARGS__)))
// MORVANE_FOR_EACH_AGAIN stays unexpanded on this scan because MORVANE_PARENS, not a parenthesis,
// follows it; the next scan forced by MORVANE_EXPAND turns it into another step, until no
// arguments are left.
#define MORVANE_FOR_EACH_STEP(macro, data, first, ...)                                                                 \
    macro(data, first) __VA_OPT__(MORVANE_FOR_EACH_AGAIN MORVANE_PARENS(macro, data, __VA_ARGS__))
#define MORVANE_FOR_EACH_AGAIN() MORVANE_FOR_EACH_STEP
