#include "window/setup_files/storable_text_validator.h"

#include "core/setupfile/setup_writer.h"

namespace quellar::window::setup_files {

QValidator::State StorableTextValidator::validate(QString& input, int& /*position*/) const {
    return setupfile::storableField(input.toStdString()) ? Acceptable : Invalid;
}

}  // namespace quellar::window::setup_files
