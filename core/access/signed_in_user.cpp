#include "signed_in_user.h"

#include "core/kernel/working_context.h"

namespace {
int g_usuario = 0;
}

int UsuarioConectado() { return g_usuario; }

void DefinirUsuarioConectado(int codigo, const QString &nome, const QString &super)
{
    g_usuario = codigo;
    UsuarioAtual = nome.trimmed();
    UsuarioSuper = super.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

void DefinirSupervisor()
{
    UsuarioAtual = QStringLiteral("SUPERVISOR");
    UsuarioSuper = QStringLiteral("S");
}

bool UsuarioSupervisor() { return UsuarioSuper.trimmed().toUpper() == QLatin1String("S"); }

void LimparUsuarioConectado() { g_usuario = 0; }
