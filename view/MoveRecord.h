// CMoveRecord: one object of a move in progress and the snapshot of what
// placed it when the move started, so that a cancelled move puts it back.
// The object stays on its page; the record owns only the snapshot.
#pragma once

#include <memory>

#include "engine/shapes/PositionFormulas.h"

class CPaint;

struct CMoveRecord {
    CPaint* m_pShape = nullptr;  // not owned
    std::unique_ptr<CPositionFormulas> m_pSnapshot;
};
