// The check of both .tvp harnesses: a document that opened is saved (through the compound
// file in memory, as OnSaveDocument writes it) and opened again from those bytes.
#pragma once

class CTavixDocument;

// Every diagram kind registered, as the program does at start-up (once per process).
void RegisterAllItemKinds();

// Saving succeeds; the saved file opens; it has the same pages, on each the items the save
// keeps (CTavixDocPage::IsStoredItem) with the same classes and records, the same
// embedded storages; and saved again it gives the same bytes.
void CheckDocumentRoundTrip(CTavixDocument& loaded);

// What a failed open must leave: an error number and text, no pages, no storages.
void CheckFailedOpen(CTavixDocument& doc);
