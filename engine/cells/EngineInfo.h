// The engine's version, which the EPS header's creator line gives, and the
// command ids of the ten shape actions "Action1" to "Action10".
#pragma once

// Command id of "Action1"; the others follow it.
inline constexpr int kFirstActionCommandId = 33049;
inline constexpr int kActionCommandCount = 10;

// The command id of action nAction (1 to 10); 0 for any other number.
constexpr int ActionCommandId(int nAction)
{
    return nAction >= 1 && nAction <= kActionCommandCount ? kFirstActionCommandId + nAction - 1 : 0;
}

constexpr int GetVersionMajor()
{
    return 1;
}
constexpr int GetVersionMinor()
{
    return 5;
}
