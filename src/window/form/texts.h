#pragma once

#include <QCoreApplication>

namespace quellar::window::form {

// Every text the operator reads passes Texts::tr(), or is marked QT_TRANSLATE_NOOP("Quellar", ...)
// in a table and passes it where it is shown. One context for the whole program, the core's
// texts included (app::translate), so that a text has one translation wherever it stands.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(Quellar)
};

}  // namespace quellar::window::form
