#include "documento_texto.h"
