#pragma once

namespace rivomar {

class TRIVODM;

// Brings the year selected in the station or measurement window into PodaciGodine before
// a data window shows it: the descriptor follows the year row's type (and, for the graph,
// the current series' subtype), and the record is fetched unless it is the one already
// loaded. The outcome of the fetch is not looked at: the window shows whatever
// PodaciGodine then holds. False, with nothing done, for a type without year records.
bool PripremiOdabranuGodinu(TRIVODM &dm, bool zaGraf);

} // namespace rivomar
