#include "user_maintenance.h"

#include "user_password.h"

#include "core/access/signed_in_user.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"

#include <stdexcept>

namespace {
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("VIVudorov não foi criado");
    return *VIVudorov;
}

} // namespace

bool PermissaoFull(int usuario)
{
    if (!Dialogs::Confirm(QStringLiteral("Atenção: O Usuário terá acesso total ao sistema !\rConfirma a operação ?")))
        return false;
    {
        AguardeProcessando aguarde;
        ::Query q(&dm().CONEXAO);
        q.setSQL(QStringLiteral("update usuario_acesso set habilitar = 'S',incluir   = 'S',alterar   = 'S',deletar   = "
                                "'S' where usuario = :codigo"));
        q.setParam(QStringLiteral("codigo"), usuario);
        q.ExecSQL();
    }
    Dialogs::Information(QStringLiteral("Concluído !"));
    return true;
}

bool CorrigirSenha()
{
    if (!UsuarioSupervisor()) {
        Dialogs::Information(QStringLiteral("Acesso negado !"));
        return false;
    }
    ::Query &lista = dm().Query;
    lista.Close();
    lista.setSQL(QStringLiteral("select * from usuario"));
    lista.Open();
    std::vector<std::pair<QVariant, QString>> antigas; // code, stored value
    for (int i = 0; i < lista.RecordCount(); ++i) {
        const QString senha = dbvalue::toString(lista.value(QStringLiteral("SENHA"), i));
        if (SenhaEmTextoClaro(senha))
            antigas.emplace_back(lista.value(QStringLiteral("USUARIO"), i), senha);
    }
    lista.Close();
    if (antigas.empty()) {
        Dialogs::Information(QStringLiteral("As senhas já foram corrigidas. Esse procedimento só pode ser feito uma vez !!!"));
        return false;
    }
    if (Dialogs::Question(Dialogs::Kind::Information, QStringLiteral("Atenção Esse procedimento só poderá ser feito uma vez !"),
                          Dialogs::Yes | Dialogs::No) != Dialogs::Yes)
        return false;
    {
        AguardeProcessando aguarde;
        TransactionScope tx(dm().CONEXAO);
        ::Query gravar(&dm().CONEXAO);
        gravar.setSQL(QStringLiteral("update usuario set senha =:senha where usuario =:usuario"));
        for (const auto &[usuario, senha] : antigas) {
            gravar.setParam(QStringLiteral("senha"), GuardarSenha(Descriptografar(senha.left(255)).trimmed()));
            gravar.setParam(QStringLiteral("usuario"), usuario);
            gravar.ExecSQL();
        }
        tx.commit();
    }
    Dialogs::Information(QStringLiteral("Concluído !"));
    return true;
}
