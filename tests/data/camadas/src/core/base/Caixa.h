// A core header that shows a window.
#pragma once
#include <QDialog>
#include <QString>
