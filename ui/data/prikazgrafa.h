#pragma once

#include "core/serijegrafa.h"

#include <QString>

#include <string>
#include <vector>

class QCPGraph;
class QCustomPlot;

namespace rivomar {

// Hands the data graph's series, as core builds them, to QCustomPlot: null points become
// gaps, a white point hides the segment before it, and points of another colour than
// their line's are drawn over it in theirs.

// Day numbers count from 30 December 1899; the chart's date axis counts seconds from 1970.
double USekunde(double dan);
double UDan(double sekunde);

// The date formats of the series routines in Qt's notation.
QString FormatDatuma(const std::string &format);

// A date-time bottom axis in UTC and a value axis labelled in the series routines' number
// format with the program's decimal separator; the right axis hidden.
void PripremiOsi(QCustomPlot &chart);
void PrenesiOsi(QCustomPlot &chart, const TGrafPodataka &graf);

// Fills the line's graph (and, for the off-colour points, graphs added to the chart and
// kept in dodatne, which are replaced on each call). Marker series draw points only.
void PrenesiSeriju(QCustomPlot &chart, QCPGraph *linija, std::vector<QCPGraph *> &dodatne,
                   const TSerijaGrafa &serija, bool samoOznake);

} // namespace rivomar
