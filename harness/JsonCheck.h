// Checks for the JSON input of our tools (scenarios, UI scripts): whole numbers, numbers and
// cells in range, arrays of a fixed length, known keys. The first fault is kept as one line
// that names where it is ("actions[3].frames must be ..."). Depends on nlohmann-json.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level/MapCodec.h"

struct JsonCheck {
    using json = nlohmann::json;
    std::string error;

    bool fail(const std::string& msg) {
        if (error.empty()) error = msg;
        return false;
    }

    bool integer(const json& j, const std::string& where, int64_t lo, int64_t hi, int64_t& out) {
        if (j.is_number_unsigned()) {
            const uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(hi)) return fail(where + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
            out = static_cast<int64_t>(v);
        } else if (j.is_number_integer()) {
            out = j.get<int64_t>();
        } else {
            return fail(where + " must be a whole number");
        }
        if (out < lo || out > hi) return fail(where + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        return true;
    }

    bool integer(const json& j, const std::string& where, int64_t lo, int64_t hi, int& out) {
        int64_t v = 0;
        if (!integer(j, where, lo, hi, v)) return false;
        out = static_cast<int>(v);
        return true;
    }

    bool cell(const json& j, const std::string& where, int& out) {
        if (!j.is_number_integer()) return fail(where + " must be a cell number");
        int64_t v = 0;
        if (j.is_number_unsigned() && j.get<uint64_t>() > 1000) v = 1000;
        else v = j.get<int64_t>();
        if (v < 0 || v >= lv::kCells) return fail(where + ": cell " + j.dump() + " is outside 0..89");
        out = static_cast<int>(v);
        return true;
    }

    bool number(const json& j, const std::string& where, double lo, double hi, double& out) {
        if (!j.is_number()) return fail(where + " must be a number");
        out = j.get<double>();
        if (!std::isfinite(out) || out < lo || out > hi) {
            std::ostringstream s;
            s << where << " must be from " << lo << " to " << hi;
            return fail(s.str());
        }
        return true;
    }

    template <size_t N, class T>
    bool intArray(const json& j, const std::string& where, int64_t lo, int64_t hi, std::array<T, N>& out) {
        if (!j.is_array()) return fail(where + " must be an array of " + std::to_string(N) + " numbers");
        if (j.size() != N)
            return fail(where + " must hold " + std::to_string(N) + " numbers, not " + std::to_string(j.size()));
        for (size_t i = 0; i < N; ++i) {
            int64_t v = 0;
            if (!integer(j[i], where + "[" + std::to_string(i) + "]", lo, hi, v)) return false;
            out[i] = static_cast<T>(v);
        }
        return true;
    }

    // The optional "seed" (any long) and "dt" (above 0, at most 1 s, held as a float) that
    // scenarios and UI scripts share; an absent key leaves its default.
    bool seedAndDt(const json& doc, long& seed, float& dt) {
        if (doc.contains("seed")) {
            int64_t v = 0;
            if (!integer(doc["seed"], "seed", std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), v))
                return false;
            seed = static_cast<long>(v);
        }
        if (doc.contains("dt")) {
            double v = 0;
            if (!number(doc["dt"], "dt", 0, 1, v)) return false;
            if (!(static_cast<float>(v) > 0)) return fail("dt must be above 0");
            dt = static_cast<float>(v);
        }
        return true;
    }

    // Every key of `obj` is one of `known` (or "comment").
    bool onlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (it.key() == "comment") continue;
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) return fail(where + "unknown key '" + it.key() + "'");
        }
        return true;
    }

};
