#include "mindmap/model/ThemeLibrary.h"

#include "mindmap/model/AppTheme.h"

QList<AppTheme> ThemeLibrary::themes()
{
    return {};
}
