// The signed-in user: the user who authenticated last (sign-in, user
// switch, supervisor release). Its code is the one every rights check uses;
// the rows that forms load into DMUsuario.USUARIO for display or editing
// never take its place.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

int UsuarioConectado();

// the sign-in, a switch or a release authenticated this user: the code, and
// UsuarioAtual / UsuarioSuper from the row
void DefinirUsuarioConectado(int codigo, const QString &nome, const QString &super);

// the master password was typed: "SUPERVISOR" with all rights (the code of
// the signed-in user is kept; a super user passes every check anyway)
void DefinirSupervisor();

// The signed-in user is a supervisor: the user's flag (USUARIO.SUPER "S"),
// which the master password's SUPERVISOR carries as well; never the name
// typed at the sign-in.
bool UsuarioSupervisor();

// back to nobody (tests, program end)
void LimparUsuarioConectado();
#pragma GCC visibility pop
