#pragma once
// Where the store's file is only a copy of what the platform keeps elsewhere (a browser keeps
// a page's files in IndexedDB), a save reaches safety only once that copy is written back.
// Called after every save that changed the file; returns at once (the write-back may finish
// later, and saves asked for meanwhile are folded into one). On a real file system it does
// nothing: SQLite's own sync has already made the save durable.
namespace engine {

void storeFileSaved();

}  // namespace engine
