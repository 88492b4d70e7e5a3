// The check of both .tvp harnesses: a document that opened is saved (through the compound
// file in memory, as OnSaveDocument writes it) and opened again from those bytes; then
// every item it holds is drawn, on a screen and into a CAD export.
#pragma once

class CTavixDocument;

// Every item kind registered (nets and depth graphs), as the program does at start-up
// (once per process).
void RegisterAllItemKinds();

// Saving succeeds; the saved file opens; it has the same pages, on each the items the save
// keeps (CTavixDocPage::IsStoredItem) with the same classes and records, the same
// embedded storages; and saved again it gives the same bytes.
void CheckDocumentRoundTrip(CTavixDocument& loaded);

// What a failed open must leave: an error number and text, no pages, no storages.
void CheckFailedOpen(CTavixDocument& doc);

// Draws every item of every page as the page view and the CAD export draw them: on a
// recording screen DC, then with a recording CAD writer attached. The sanitizers catch
// what goes wrong; the drawing itself is not checked.
void DrawEveryItem(CTavixDocument& doc);
