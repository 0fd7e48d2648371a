#include "user_forms.h"

#include "form_launcher.h"
#include "menu_access.h"
#include "user_data_module.h"
#include "user_maintenance.h"
#include "user_password.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace {
TDMUsuario &dmu()
{
    if (!DMUsuario)
        throw std::logic_error("DMUsuario não foi criado");
    return *DMUsuario;
}
const QStringList simNao = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_USUARIO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_USUARIO");
    d.titulo = QStringLiteral("PESQUISA USUARIO");
    d.sql = QStringLiteral("select * from USUARIO Where NOME LIKE :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("USUARIO");
    d.campoNome = QStringLiteral("NOME");
    d.estilo = EstiloFiltro::Campo;
    d.colunas = {{QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 340},
                 {QStringLiteral("SUPER"), QStringLiteral("Super Usuário"), 100}};
    return d;
}

TPESQUISA_USUARIO::TPESQUISA_USUARIO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_USUARIO::FormKeyDown(QKeyEvent *e)
{
    const bool escolha = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && PESQUISA.Active() && !PESQUISA.IsEmpty();
    if (escolha)
        CodigoUsuario = PESQUISA.FieldByName(QStringLiteral("USUARIO")).AsString();
    if (e->key() == Qt::Key_F11) {
        AbrirFormulario(QStringLiteral("TCADUSUARIO"));
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TCADUSUARIO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADUSUARIO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE USUÁRIOS");
    d.tabela = QStringLiteral("USUARIO");
    d.chave = {QStringLiteral("USUARIO")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.auditoria = {QStringLiteral("USUARIO_NOME"), QStringLiteral("USUARIO_TERMINAL"), QStringLiteral("USUARIO_DATA"),
                   QStringLiteral("USUARIO_HORA")};
    d.comImprimir = false;
    d.tituloListagem = QStringLiteral("LISTAGEM DE USUÁRIOS");
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura = 0) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = largura;
        return c;
    };
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo) {
        CampoCadastro c = campo(controle, coluna, rotulo, 80);
        c.itens = simNao;
        return c;
    };
    CampoCadastro empresa = campo("dbEmpresa", "EMPRESA", QStringLiteral("Empresa"), 60);
    empresa.somenteLeitura = true;
    CampoCadastro codigo = campo("dbUsuario", "USUARIO", QStringLiteral("Código"), 60);
    codigo.somenteLeitura = true;
    CampoCadastro email = campo("dbEmail", "EMAIL", QStringLiteral("Email"), 360);
    email.maiusculas = false;
    d.campos = {
        empresa, codigo, campo("dbNome", "NOME", QStringLiteral("Nome"), 300), escolha("dbSuper", "SUPER", QStringLiteral("Super")),
        campo("dbSenhaWeb", "SENHA_WEB", QStringLiteral("Senha WEB"), 120), email,
        campo("dbAlertaPagarDias", "ALERTA_PAGAR_DIAS", QStringLiteral("Contas Pagar: dias"), 50),
        escolha("dbAlertaPagarAtrasado", "ALERTA_PAGAR_ATRASADO", QStringLiteral("Contas Pagar: atrasados")),
        campo("dbAlertaReceberDias", "ALERTA_RECEBER_DIAS", QStringLiteral("Contas Receber: dias"), 50),
        escolha("dbAlertaReceberAtrasado", "ALERTA_RECEBER_ATRASADO", QStringLiteral("Contas Receber: atrasados")),
        campo("dbAlertaChequeDias", "ALERTA_CHEQUE_DIAS", QStringLiteral("Cheques: dias"), 50),
        escolha("dbAlertaChequeDevolvido", "ALERTA_CHEQUE_DEVOLVIDO", QStringLiteral("Cheques devolvidos")),
        campo("dbAlertaCompraDias", "ALERTA_COMPRA_DIAS", QStringLiteral("Compras: dias"), 50),
        escolha("dbAlertaCompraAtrasada", "ALERTA_COMPRA_ATRASADA", QStringLiteral("Compras atrasadas")),
        campo("dbAlertaServicoAtrasado", "ALERTA_SERVICO_ATRASADO", QStringLiteral("Serviços pendentes"), 50),
        escolha("dbAlertaPedidoBloqueado", "ALERTA_PEDIDO_BLOQUEADO", QStringLiteral("Pedidos bloqueados")),
        escolha("dbAlertaPedidoPendente", "ALERTA_PEDIDO_PENDENTE", QStringLiteral("Pedidos pendentes")),
        escolha("dbLiberarPedido", "LIBERAR_PEDIDO", QStringLiteral("Liberar Pedido Bloqueado")),
        escolha("dbLiberarReceberJuros", "LIBERAR_RECEBER_JUROS", QStringLiteral("Liberar Juros Contas Receber")),
        escolha("dbLiberarReceberDescontos", "LIBERAR_RECEBER_DESCONTOS", QStringLiteral("Liberar Descontos Contas Receber")),
        escolha("dbLiberarReceberData", "LIBERAR_RECEBER_DATA", QStringLiteral("Liberar Recebimento com data retroativa")),
        escolha("dbLiberarReceberEstorno", "LIBERAR_RECEBER_ESTORNO", QStringLiteral("Liberar Estonar de baixa")),
    };
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações Antes de Sair !");
    return d;
}

TCADUSUARIO::TCADUSUARIO(QWidget *parent) : CadastroBase(definicao(), dmu().SQL_USUARIO, dmu().USUARIO, parent)
{
    auto *linha = new QWidget(this);
    auto *l = new QHBoxLayout(linha);
    l->addWidget(new QLabel(QStringLiteral("Senha"), linha));
    txtSenha = new QLineEdit(linha);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setMaxLength(TamanhoSenha);
    connect(txtSenha, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper())
            txtSenha->setText(t.toUpper());
    });
    l->addWidget(txtSenha);
    l->addWidget(new QLabel(QStringLiteral("No máximo 10 carecteres"), linha));
    cmdPermissaoFull = new QPushButton(QStringLiteral("Permissão FULL"), linha);
    cmdPermissaoFull->setObjectName(QStringLiteral("cmdPermissaoFull"));
    cmdCorrigirSenha = new QPushButton(QStringLiteral("Corrigir Senha"), linha);
    cmdCorrigirSenha->setObjectName(QStringLiteral("cmdCorrigirSenha"));
    l->addWidget(cmdPermissaoFull);
    l->addWidget(cmdCorrigirSenha);
    l->addStretch();
    if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
        raiz->insertWidget(raiz->count() - 1, linha);
    connect(cmdPermissaoFull, &QPushButton::clicked, this, [this] {
        if (Dados().Active() && !Dados().IsEmpty())
            PermissaoFull(int(Dados().FieldByName(QStringLiteral("USUARIO")).AsInteger()));
    });
    connect(cmdCorrigirSenha, &QPushButton::clicked, this, [] { CorrigirSenha(); });
}

void TCADUSUARIO::NovoRegistro(ClientDataSet &dados)
{
    const QDate hoje = QDate::currentDate();
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    dados.FieldByName(QStringLiteral("ATIVO")).setAsString(QStringLiteral("S"));
    dados.FieldByName(QStringLiteral("CADASTRO")).setAsDate(hoje);
    dados.FieldByName(QStringLiteral("EXPIRAR")).setAsDate(hoje.addDays(396));
    dados.FieldByName(QStringLiteral("SUPER")).setAsString(QStringLiteral("N"));
    dados.FieldByName(QStringLiteral("PERMISSAO")).setAsString(QStringLiteral("AID"));
    txtSenha->clear();
}

bool TCADUSUARIO::Validar()
{
    ClientDataSet &d = Dados();
    const QString nome = d.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper();
    if (nome.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o nome do usuário !!!"));
        return false;
    }
    d.FieldByName(QStringLiteral("NOME")).setAsString(nome);
    const QString senha = NormalizarSenha(txtSenha->text());
    if (d.State() == DataSetState::Insert && senha.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a senha do usuário !!!"));
        txtSenha->setFocus();
        return false;
    }
    // a new password is stored only as its hash; left empty while
    // altering, the stored one stays
    if (!senha.isEmpty())
        d.FieldByName(QStringLiteral("SENHA")).setAsString(GuardarSenha(senha));
    d.FieldByName(QStringLiteral("ALT_SENHA")).setAsDate(QDate::currentDate());
    return true;
}

void TCADUSUARIO::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 4 && dados.Active() && !dados.IsEmpty()) {
        if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
            return;
        // the rights rows go with the user, in the same transaction
        TransactionScope tx(*dmu().SQL_USUARIO.connection());
        ::Query q(dmu().SQL_USUARIO.connection());
        q.setSQL(QStringLiteral("DELETE FROM USUARIO_ACESSO WHERE USUARIO = :USUARIO"));
        q.setParam(QStringLiteral("USUARIO"), dados.FieldByName(QStringLiteral("USUARIO")).AsInteger());
        q.ExecSQL();
        dados.Delete();
        if (dados.ApplyUpdates(0) != 0) {
            dados.CancelUpdates();
            AtualizarBotoes();
            return; // rolled back with the rights rows
        }
        tx.commit();
        txtSenha->clear();
        AtualizarBotoes();
        return;
    }
    CadastroBase::Manutencao(dados, tag);
    if (tag == 5 || tag == 6)
        txtSenha->clear();
}

void TCADUSUARIO::AbrirPesquisa()
{
    RetornoPesquisa.clear();
    if (!AbrirFormulario(QStringLiteral("TPESQUISA_USUARIO")))
        return;
    const QString c = RespostaPesquisa();
    if (!c.isEmpty())
        Carregar(c.toInt());
}

bool TCADUSUARIO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        AbrirPesquisa();
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void RegistrarFormulariosUsuario()
{
    FormRegistry::registrar(QStringLiteral("TCADUSUARIO"), [] { return new TCADUSUARIO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_USUARIO"), [] { return new TPESQUISA_USUARIO; });
}

void InstalarDireitosDoMenu()
{
    setFonteDireitos([] {
        DireitosCadastro d;
        if (!DMUsuario || !DMUsuario->ACESSO.Active() || DMUsuario->ACESSO.IsEmpty())
            return d;
        ClientDataSet &a = DMUsuario->ACESSO;
        auto permite = [&](const char *c) {
            return a.FieldByName(QString::fromLatin1(c)).AsString().trimmed().toUpper() != QLatin1String("N");
        };
        d.incluir = permite("INCLUIR");
        d.alterar = permite("ALTERAR");
        d.deletar = permite("DELETAR");
        return d;
    });
}
