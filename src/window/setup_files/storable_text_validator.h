#pragma once

#include <QValidator>

namespace quellar::window::setup_files {

// Refuses an edit of a text box whose text goes into the setup file when the file could not
// give the text back (see setupfile::storableField): typing a double quote into a text that has
// to be written in quotes, or a comma into one that holds a quote.
class StorableTextValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace quellar::window::setup_files
