#pragma once

#include <string>
#include <string_view>

#include "core/vos/GenericVO.h"

namespace fendle {

/// One goal of a "tasks" level: destroy pieces of a colour, or remove muffins or gingerbread men.
/// The level keeps the goal as data; each play counts `achieved` on a copy of its own.
struct TaskVO : core::GenericVO<TaskVO> {
    static constexpr std::string_view COLOR_TASK = "colorTask";
    static constexpr std::string_view COLLECT_TASK = "collectTask";
    static constexpr std::string_view GINGERBREAD_TASK = "gingerbreadTask";

    std::string taskType;
    /// The colour number of a colour task; for the others a tag that names the task in the
    /// progress reports, a number or a text.
    engine::Value target = nullptr;
    int amount = 0;
    int achieved = 0;
};
BOOST_DESCRIBE_STRUCT(TaskVO, (), (taskType, target, amount, achieved))

} // namespace fendle
