// Keepers of the solar times engine's shared context over a run: what a run
// changes in the options for its length comes back when it ends, and a run of
// many days works on its own copy of the context.
#pragma once

#include <utility>

#include "zmanim_state.h"

namespace almavor {

// What a run of the engine may leave changed in the options for the
// computations after it, which a keeper does not put back:
// - userAngles and hiddenAngleTexts, which ResetZmanimDefaults sets to their
//   defaults at the start of a run;
// - communityMode, which an opinion text beginning with "Rav_Ro" switches on
//   and the end of the next community calendar run switches off.
// The depression angles are a record of their own, which no keeper touches:
// those a run installs (the defaults, the user's angles) stay until the next
// ResetZmanimDefaults. (HametsLimits puts the tefilin angle back itself
// after its run at 11.5 degrees.)
inline void KeepRunLeftovers(ZmanimOptions& options, const ZmanimOptions& run) {
    options.userAngles = run.userAngles;
    options.hiddenAngleTexts = run.hiddenAngleTexts;
    options.communityMode = run.communityMode;
}

// Puts the options back on leaving a run that changes them for its length
// (opinion, hour shift, book run, seconds...), all but the leftovers above.
class OptionsKeeper {
public:
    explicit OptionsKeeper(ZmanimOptions& options) : options_(options), saved_(options) {}
    ~OptionsKeeper() {
        ZmanimOptions run = std::move(options_);
        options_ = std::move(saved_);
        KeepRunLeftovers(options_, run);
    }
    OptionsKeeper(const OptionsKeeper&) = delete;
    OptionsKeeper& operator=(const OptionsKeeper&) = delete;

private:
    ZmanimOptions& options_;
    ZmanimOptions saved_;
};

// A run of many days on its own copy of the engine's context: the shared
// context is not touched while the run lasts. On leaving, the shared context
// gets what the run leaves for the computations after it: the depression
// angles it installed, the state and the times of the last day computed (as
// one ComputeDayTimes leaves them), and of the options only the leftovers
// above. Each run reads the community rounding limits again
// (config_ledra.txt may have changed since the last one).
class RunContext {
public:
    explicit RunContext(ZmanimContext& shared) : shared_(shared), run_(shared) {
        run_.state.houmraLimitsLoaded = false;
    }
    ~RunContext() {
        ZmanimOptions options = std::move(shared_.options);
        shared_ = std::move(run_);
        KeepRunLeftovers(options, shared_.options);
        shared_.options = std::move(options);
    }
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    ZmanimContext& Context() { return run_; }

private:
    ZmanimContext& shared_;
    ZmanimContext run_;
};

}  // namespace almavor
