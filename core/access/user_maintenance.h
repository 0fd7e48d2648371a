// The two maintenance buttons of the user register.
#pragma once
#pragma GCC visibility push(default)

// "Permissão FULL": after the confirmation, every rights row of the user
// opens, adds, alters and deletes (SUPER stays as it was). Answers whether
// it ran.
bool PermissaoFull(int usuario);

// "Corrigir Senha": converts, once, the passwords still stored in the older
// clear form into salted hashes. Only for the SUPERVISOR; refused when no
// stored password is left in the older form (the conversion already ran).
// All rows change together or none. Answers whether it converted.
bool CorrigirSenha();
#pragma GCC visibility pop
