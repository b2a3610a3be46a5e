#pragma once

#include <QString>

// The small demo database (seed 7) that the schema and demo tests read, built once per
// test program in a temporary folder removed at exit.
const QString &MalaDemoBaza();

// Runs init-demo --small with another seed into a new temporary folder and returns the
// database path; the folder lives as long as the test program.
QString NovaMalaDemoBaza(unsigned sjeme);
