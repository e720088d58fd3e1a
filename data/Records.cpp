// Record constructors: every record is created autoreleased.
#include "data/Records.h"

// The new record is autoreleased, so a caller that keeps it must hold a reference, as the arrays
// of G do.
StageInfo* StageInfo::create() { return eng::makeAutoreleased<StageInfo>(); }
ToolInfo* ToolInfo::create() { return eng::makeAutoreleased<ToolInfo>(); }
HELP_INFO* HELP_INFO::create() { return eng::makeAutoreleased<HELP_INFO>(); }

RewardInfo::RewardInfo(int type_, int count_) : type(type_), count(count_) { autorelease(); }
