#pragma once

#include "values/TaskKey.h"

// One link of a callout: the task whose box the callout points to.
class CAnnotationLink
{
public:
    explicit CAnnotationLink(TaskKey key) : m_key(key) {}

    TaskKey m_key;
};
