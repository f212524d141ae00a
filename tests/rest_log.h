// The rests an animation asks for, step by step, from the platform's running
// sum of the rests asked (what the clock does with them is the pacing's
// business, tested on its own).
#pragma once

#include "shell/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class RestLog {
public:
    // Starts watching; takes over the platform's afterFlip hook until finish().
    explicit RestLog(ScriptedPlatform& watched) : platform(watched)
    {
        marks.push_back({platform.restedSeconds, platform.rests, false});
        platform.afterFlip = [this](int) { marks.push_back({platform.restedSeconds, platform.rests, true}); };
    }
    ~RestLog() { platform.afterFlip = nullptr; }

    void finish()
    {
        platform.afterFlip = nullptr;
        marks.push_back({platform.restedSeconds, platform.rests, false});
    }

    int flips() const
    {
        int count = 0;
        for (const Mark& mark : marks)
            count += mark.flip;
        return count;
    }
    int rests() const { return marks.back().rests - marks.front().rests; }

    // Expects the rests made, in the order they were made, to be these amounts.
    void expectRestsOf(const std::vector<double>& amounts) const
    {
        ASSERT_EQ(size_t(rests()), amounts.size()) << "number of rests";
        size_t next = 0;
        int wrong = 0;
        for (size_t i = 1; i < marks.size(); ++i) {
            int made = marks[i].rests - marks[i - 1].rests;
            double asked = 0;
            for (int r = 0; r < made; ++r)
                asked += amounts[next++];
            double passed = marks[i].rested - marks[i - 1].rested;
            if (std::fabs(passed - asked) > 1e-7 && ++wrong <= 5)
                ADD_FAILURE() << "between step " << i - 1 << " and the next the rests asked " << passed
                              << " s, expected " << asked << " s in " << made << " rest(s)";
        }
        EXPECT_EQ(wrong, 0) << "intervals with the wrong rests";
    }

private:
    struct Mark {
        double rested;
        int rests;
        bool flip;
    };
    ScriptedPlatform& platform;
    std::vector<Mark> marks;
};
