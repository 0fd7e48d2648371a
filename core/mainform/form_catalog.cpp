#include "form_catalog.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/permission_forms.h"
#include "core/access/user_forms.h"
#include "core/access/menu_access.h"
#include "core/access/user_data_module.h"
#include "core/forms/register_form.h"
#include "core/forms/small_dialogs.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/dialogs.h"
#include "core/login/login_registration.h"
#include "core/net/email_registration.h"
#include "core/session/session_registration.h"
#include "core/tools/tools_registration.h"

namespace {

bool usuarioSuper() { return UsuarioSuper.trimmed().toUpper() == QLatin1String("S"); }

// whether the entry lets the signed-in user (no super user) open its form
bool entradaAbre(const ItemMenu &item)
{
    switch (item.acao) {
    case AcaoMenu::SomenteSuper:
    case AcaoMenu::SomenteSuperAdministrador:
        return false;
    case AcaoMenu::SomenteSupervisor:
        return UsuarioSupervisor();
    default:
        break;
    }
    const QString nome = QString::fromLatin1(item.nome);
    // the rights row stays loaded for the form about to open
    if (DMUsuario)
        return AcessoMenu(nome);
    const std::optional<LinhaAcesso> linha = LinhaAcessoItem(nome);
    return linha && linha->habilitar;
}

} // namespace

void InstalarPortasDoMenu()
{
    // the rights row the opener's entry left current comes back when the
    // form it opened is gone, for the opener's own checks (PermissaoAlterar)
    DefinirMemoriaFormulario([]() -> std::function<void()> {
        if (!DMUsuario || usuarioSuper())
            return {};
        ClientDataSet &a = DMUsuario->ACESSO;
        if (!a.Active() || a.IsEmpty())
            return [] {
                if (DMUsuario)
                    DMUsuario->ACESSO.Close();
            };
        const QVariantList chave{a.FieldByName(QStringLiteral("USUARIO")).Value(), a.FieldByName(QStringLiteral("ITEM")).Value()};
        return [chave] {
            if (DMUsuario)
                AbrirConsulta(DMUsuario->SQL_ACESSO, DMUsuario->ACESSO, chave);
        };
    });
    DefinirPortaFormulario([](const QString &classe) {
        if (usuarioSuper())
            return true;
        const std::vector<const ItemMenu *> itens = ItensDoFormulario(classe);
        if (itens.empty())
            return true;
        bool soAdministrador = true;
        for (const ItemMenu *i : itens) {
            if (entradaAbre(*i))
                return true;
            soAdministrador = soAdministrador && (i->acao == AcaoMenu::SomenteSuperAdministrador ||
                                                  i->acao == AcaoMenu::SomenteSupervisor);
        }
        if (soAdministrador)
            Dialogs::Information(QStringLiteral("Somente o administrador do sistema possui acesso !"));
        else
            Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
        return false;
    });
    setFonteDireitosFormulario([](const QString &classe) -> std::optional<DireitosCadastro> {
        const std::vector<const ItemMenu *> itens = ItensDoFormulario(classe);
        if (itens.empty())
            return std::nullopt;
        for (const ItemMenu *i : itens)
            if (const std::optional<LinhaAcesso> l = LinhaAcessoItem(QString::fromLatin1(i->nome)); l && l->habilitar)
                return DireitosCadastro{l->incluir, l->alterar, l->deletar};
        return DireitosCadastro{false, false, false};
    });
}

[[gnu::cold]] void RegistrarTodosFormularios()
{
    RegistrarFormulariosLogin();
    RegistrarFormulariosUsuario();
    RegistrarFormulariosPermissao();
    RegistrarFormulariosSessao();
    RegistrarFerramentas();
    RegistrarFormulariosEmail();
    InstalarDireitosDoMenu();
    InstalarPortasDoMenu();
    FormRegistry::registrar(QStringLiteral("TFrmAlerta"), [] { return new TFrmAlerta; });
    FormRegistry::registrar(QStringLiteral("TfrmBlocoNotas"), [] { return new TfrmBlocoNotas; });
    FormRegistry::registrar(QStringLiteral("TfrmRegistro_Inexistente"), [] { return new TfrmRegistro_Inexistente; });
    FormRegistry::registrar(QStringLiteral("TfrmRegistro_Cadastrado"), [] { return new TfrmRegistro_Cadastrado; });
}
