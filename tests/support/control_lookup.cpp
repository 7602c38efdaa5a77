#include "control_lookup.h"

#include <QList>

namespace quellar::testing {

QObject* uniqueChild(const QObject& root, const QString& name, const QMetaObject& type) {
    // A submenu and the menu item that opens it share their name; the type tells them apart.
    QList<QObject*> found;
    for (QObject* object : root.findChildren<QObject*>(name)) {
        if (type.cast(object) != nullptr) {
            found << object;
        }
    }
    if (found.size() != 1) {
        qFatal("the window has %d controls of type %s named %s", int(found.size()),
               type.className(), qPrintable(name));
    }
    return found.first();
}

}  // namespace quellar::testing
