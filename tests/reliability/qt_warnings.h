// Counts the warnings Qt prints while it lives, such as the image reader's refusal of a picture
// above its allocation limit.
#pragma once

#include <QString>
#include <QtGlobal>

namespace tessel::reliability {

class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    int containing(const QString& text) const;

private:
    QtMessageHandler previous_;
};

inline const QString kAllocationLimitWarning =
    QStringLiteral("exceeds the current allocation limit");

}  // namespace tessel::reliability
