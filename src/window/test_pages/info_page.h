#pragma once

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace quellar::window::test_pages {

// The controls of the page "Infó": a heading around the picture of the driver board and the box
// that shows the text file beside the program.
struct InfoPage {
    QLabel* Label29_0 = nullptr;
    QLabel* Picture2_1 = nullptr;
    QLabel* Label29_1 = nullptr;
    // Read-only; start-up fills it.
    QPlainTextEdit* InfoT = nullptr;
};

InfoPage buildInfoPage(QWidget* canvas);

}  // namespace quellar::window::test_pages
