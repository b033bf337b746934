#pragma once
// The toolbar picture of a command; a null icon when it has none.

#include <QIcon>

QIcon commandIcon(int id);
