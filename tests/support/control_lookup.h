#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

namespace quellar::testing {

// The one object below `root` with this objectName and of this type; a missing or doubled name
// ends the test run, as it is a mistake in the form rather than a behaviour.
QObject* uniqueChild(const QObject& root, const QString& name, const QMetaObject& type);

template <typename Control>
Control* controlNamed(const QObject& root, const QString& name) {
    return qobject_cast<Control*>(uniqueChild(root, name, Control::staticMetaObject));
}

}  // namespace quellar::testing
