#pragma once
// After a file of the data folder was written, renamed or removed. On the desktop the file
// system keeps it already; in the browser the data folder is a copy in memory that the page
// writes through to IndexedDB, so a closed tab or a reload keeps what was earned.
namespace dr {

void FlushStorage();

}  // namespace dr
