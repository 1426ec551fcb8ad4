// A window that reaches the monthly data module through angle brackets.
#include <QWidget>
#include <monthly/DmMensais.h>
