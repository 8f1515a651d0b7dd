#pragma once

// Internal: the write-ahead files' writes gathered. SQLite writes each frame
// of a commit to the write-ahead file in two system calls, its 24-byte header
// and then its page: a commit of a large log's 100,000 pages makes 200,000 of
// them, most of the commit's time. The engine's files go through a thin layer
// over the system's own (the default one, registered before the first
// connection) that keeps the frames a transaction writes in a buffer of its
// own and writes them out in large pieces:
//   - at the latest with the page of the commit's last frame (the one that
//     names the database's size), inside the write SQLite makes of it, so a
//     commit is in the file when SQLite's write of it returns, and a failure
//     to write it is that write's failure, as before;
//   - before a sync or a truncation of the file, and when it closes;
//   - when the buffer is full, or a write does not follow the one before.
// Meanwhile a read of what is gathered is served from the buffer, and the
// file's size counts it. A failure to write it out is the failure of the
// write, sync or truncation that wrote it out: SQLite's transaction fails
// there, as it would have at the frame's own write.
// Every other file and every other write goes straight to the system's.
namespace dao::detail::walwrites {

// Registers the layer as the default; true when it was. Done once, before
// the first connection.
bool install();

} // namespace dao::detail::walwrites
