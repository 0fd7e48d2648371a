#include "user_data_module.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"

#include <memory>

TDMUsuario *DMUsuario = nullptr;

TDMUsuario::TDMUsuario(Connection *conexao)
    : DSP_USUARIO(&SQL_USUARIO), USUARIO(&DSP_USUARIO), DSP_MENU(&SQL_MENU), MENU(&DSP_MENU),
      DSP_ACESSO(&SQL_ACESSO), ACESSO(&DSP_ACESSO)
{
    Connection *c = conexao ? conexao : (VIVudorov ? &VIVudorov->CONEXAO : nullptr);
    for (::Query *q : {&SQL_USUARIO, &SQL_MENU, &SQL_ACESSO, &SQL_ITEM})
        q->setConnection(c);

    SQL_USUARIO.setSQL(QStringLiteral("select * from USUARIO Where USUARIO = :USUARIO "));
    DSP_USUARIO.keyFields = {QStringLiteral("EMPRESA"), QStringLiteral("USUARIO")};
    USUARIO.Name = QStringLiteral("USUARIO");
    USUARIO.OnReconcileError = ReconcileShowMessage;

    SQL_MENU.setSQL(QStringLiteral("SELECT * from MENU Where  MENU = :OPCAO"));
    MENU.Name = QStringLiteral("MENU");

    SQL_ACESSO.setSQL(QStringLiteral("SELECT * from USUARIO_ACESSO WHERE USUARIO = :USUARIO AND ITEM = :ITEM"));
    ACESSO.Name = QStringLiteral("ACESSO");
    ACESSO.AddCalculatedField(QStringLiteral("DESCRICAO"), FieldType::String, 100);
    SQL_ITEM.setSQL(QStringLiteral("select descricao from menu where item = :item"));
    ACESSO.OnCalcFields = [this](ClientDataSet &ds) {
        const long long item = ds.FieldByName(QStringLiteral("ITEM")).AsInteger();
        if (item == 0)
            return;
        SQL_ITEM.Close();
        SQL_ITEM.setParam(QStringLiteral("item"), QVariant::fromValue<qlonglong>(item));
        SQL_ITEM.Open();
        ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(dbvalue::toString(SQL_ITEM.value(QStringLiteral("DESCRICAO"))));
        SQL_ITEM.Close();
    };
}

namespace {
struct RegistroUsuario {
    RegistroUsuario()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMUsuario"), [] {
            auto m = std::shared_ptr<TDMUsuario>(new TDMUsuario, [](TDMUsuario *p) {
                if (DMUsuario == p)
                    DMUsuario = nullptr;
                delete p;
            });
            DMUsuario = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} g_registroUsuario;
} // namespace

#include "core/kernel/query_helpers.h"
#include <stdexcept>

bool ConsultarUsuario(int codigo)
{
    if (!DMUsuario)
        throw std::logic_error("DMUsuario não foi criado");
    return AbrirConsulta(DMUsuario->SQL_USUARIO, DMUsuario->USUARIO, {codigo});
}
