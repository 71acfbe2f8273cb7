#pragma once

class QPlainTextEdit;

// Ticks or unticks the markdown checkbox on the caret's line, or makes the line an unticked
// checkbox item. One undoable edit; nothing happens in a read-only view.
void alternarCaixaNaLinha(QPlainTextEdit *view);
