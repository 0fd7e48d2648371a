#include "user_forms.h"

#include "form_launcher.h"
#include "menu_access.h"
#include "user_data_module.h"
#include "user_maintenance.h"
#include "user_password.h"

#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QDate>
#include <QKeyEvent>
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
    d.sql = QStringLiteral("select * from USUARIO Where NOME STARTING WITH :NOME ORDER BY NOME");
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
    QString aba, subAba, grupo; // where the fields below go
    auto campo = [&](const char *controle, const char *coluna, const QString &rotulo, int largura = 0) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = largura;
        c.aba = aba;
        c.subAba = subAba;
        c.grupo = grupo;
        return c;
    };
    auto escolha = [&](const char *controle, const char *coluna, const QString &rotulo) {
        CampoCadastro c = campo(controle, coluna, rotulo, 80);
        c.itens = simNao;
        return c;
    };
    auto dias = [&](const char *controle, const char *coluna, const QString &rotulo) {
        CampoCadastro c = campo(controle, coluna, rotulo, 50);
        c.mascara = QStringLiteral("999;0; ");
        return c;
    };
    auto &campos = d.campos;

    aba = QStringLiteral("Cadastro");
    CampoCadastro nome = campo("dbNome", "NOME", QStringLiteral("Nome"), 300);
    nome.dica = QStringLiteral("Pressione [F1]");
    nome.tamanhoMaximo = 40;
    CampoCadastro senhaWeb = campo("txtSenhaWeb", "SENHA_WEB", QStringLiteral("Senha WEB"), 120);
    senhaWeb.segredo = true;
    senhaWeb.tamanhoMaximo = 10;
    senhaWeb.nota = QStringLiteral("No máximo 10 carecteres");
    CampoCadastro empresa = campo("dbEmpresa", "EMPRESA", QStringLiteral("Empresa"), 60);
    empresa.somenteLeitura = true;
    CampoCadastro codigo = campo("dbUsuario", "USUARIO", QStringLiteral("Código"), 60);
    codigo.somenteLeitura = true;
    CampoCadastro email = campo("dbEmail", "EMAIL", QStringLiteral("Email"), 360);
    email.maiusculas = false;
    email.tamanhoMaximo = 100;
    // the typed password, bound to no column: Validar stores its hash
    CampoCadastro senha = campo("txtSenha", "", QStringLiteral("Senha"), 120);
    senha.senha = true;
    senha.tamanhoMaximo = TamanhoSenha;
    senha.nota = QStringLiteral("No máximo 10 carecteres");
    CampoCadastro botoes = campo("pnlBotoes", "", QString());
    botoes.proprio = true;
    campos = {nome, senha, escolha("dbSuper", "SUPER", QStringLiteral("Super")), senhaWeb, empresa, codigo, email, botoes};

    aba = QStringLiteral("Alertas");
    grupo = QStringLiteral("Sistema Contas Pagar");
    campos.push_back(dias("dbAlertaPagarDias", "ALERTA_PAGAR_DIAS", QStringLiteral("Vencendo em (dias)")));
    campos.push_back(escolha("dbAlertaPagarAtrasado", "ALERTA_PAGAR_ATRASADO", QStringLiteral("Atrasadas")));
    campos.push_back(escolha("dbEnviarEmailPagar", "ENVIAR_EMAIL_PAGAR", QStringLiteral("Enviar e-mail")));
    grupo = QStringLiteral("Sistema Faturamento");
    campos.push_back(escolha("dbAlertaPedidoBloqueado", "ALERTA_PEDIDO_BLOQUEADO", QStringLiteral("Pedidos bloqueados")));
    campos.push_back(escolha("dbAlertaPedidoPendente", "ALERTA_PEDIDO_PENDENTE", QStringLiteral("Pedidos a faturar")));
    campos.push_back(escolha("dbEnviarEmailFaturamento", "ENVIAR_EMAIL_FATURAMENTO", QStringLiteral("Enviar e-mail")));
    grupo = QStringLiteral("Sistema Cheques");
    campos.push_back(dias("dbAlertaChequeDias", "ALERTA_CHEQUE_DIAS", QStringLiteral("Vencendo em (dias)")));
    campos.push_back(escolha("dbAlertaChequeDevolvido", "ALERTA_CHEQUE_DEVOLVIDO", QStringLiteral("Devolvidos")));
    campos.push_back(escolha("dbEnviarEmailCheque", "ENVIAR_EMAIL_CHEQUE", QStringLiteral("Enviar e-mail")));
    grupo = QStringLiteral("Sistema Compras");
    campos.push_back(dias("dbAlertaCompraDias", "ALERTA_COMPRA_DIAS", QStringLiteral("Pendentes (dias)")));
    campos.push_back(escolha("dbAlertaCompraAtrasada", "ALERTA_COMPRA_ATRASADA", QStringLiteral("Atrasadas")));
    campos.push_back(escolha("dbEnviarEmailCompra", "ENVIAR_EMAIL_COMPRA", QStringLiteral("Enviar e-mail")));
    grupo = QStringLiteral("Sistema Serviço");
    campos.push_back(dias("dbAlertaServicoAtrasado", "ALERTA_SERVICO_ATRASADO", QStringLiteral("Pendentes (dias)")));
    campos.push_back(escolha("dbEnviarEmailServico", "ENVIAR_EMAIL_SERVICO", QStringLiteral("Enviar e-mail")));
    grupo = QStringLiteral("Sistema Contas Receber");
    campos.push_back(dias("dbAlertaReceberDias", "ALERTA_RECEBER_DIAS", QStringLiteral("Vencendo em (dias)")));
    campos.push_back(escolha("dbAlertaReceberAtrasado", "ALERTA_RECEBER_ATRASADO", QStringLiteral("Atrasadas")));
    campos.push_back(escolha("dbEnviarEmailReceber", "ENVIAR_EMAIL_RECEBER", QStringLiteral("Enviar e-mail")));
    grupo.clear();

    aba = QStringLiteral("Módulos");
    subAba = QStringLiteral("Faturamento");
    campos.push_back(escolha("dbLiberarPedido", "LIBERAR_PEDIDO", QStringLiteral("Liberar Pedido Bloqueado")));
    subAba = QStringLiteral("Caixa/Banco");
    campos.push_back(dias("dbAlertaChqCompensarDias", "ALERTA_CHQ_COMPENSAR_DIAS", QStringLiteral("Cheques a compensar (dias)")));
    campos.push_back(escolha("dbAlertaChqCompensarAtrasado", "ALERTA_CHQ_COMPENSAR_ATRASADO", QStringLiteral("Cheques a compensar atrasados")));
    campos.push_back(escolha("dbEnviarEmailCompensacao", "ENVIAR_EMAIL_COMPENSACAO", QStringLiteral("Enviar e-mail")));
    subAba = QStringLiteral("Financeiro");
    campos.push_back(escolha("dbLiberarReceberJuros", "LIBERAR_RECEBER_JUROS", QStringLiteral("Liberar Juros Contas Receber")));
    campos.push_back(escolha("dbLiberarReceberDescontos", "LIBERAR_RECEBER_DESCONTOS", QStringLiteral("Liberar Descontos Contas Receber")));
    campos.push_back(escolha("dbLiberarReceberData", "LIBERAR_RECEBER_DATA", QStringLiteral("Liberar Recebimento com data retroativa")));
    campos.push_back(escolha("dbLiberarReceberEstorno", "LIBERAR_RECEBER_ESTORNO", QStringLiteral("Liberar Estonar de baixa")));
    subAba.clear();

    aba = QStringLiteral("Provedor SMTP");
    CampoCadastro host = campo("dbSmtpCliente", "SMTP_CLIENTE", QStringLiteral("Servidor SMTP"), 300);
    host.maiusculas = false;
    CampoCadastro porta = campo("dbSmtpPorta", "SMTP_PORTA", QStringLiteral("Porta"), 60);
    porta.mascara = QStringLiteral("99999;0; ");
    CampoCadastro conta = campo("dbSmtpConta", "SMTP_CONTA", QStringLiteral("Conta"), 360);
    conta.maiusculas = false;
    CampoCadastro senhaSmtp = campo("txtSmtpSenha", "SMTP_SENHA", QStringLiteral("Senha"), 200);
    senhaSmtp.segredo = true;
    senhaSmtp.maiusculas = false;
    senhaSmtp.tamanhoMaximo = 30;
    CampoCadastro ssl = escolha("dbSmtpSsl", "SMTP_SSL", QStringLiteral("Requer conexão SSL"));
    ssl.tamanhoValor = 3; // the column keeps "SIM" / "NÃO"
    CampoCadastro provedor = campo("dbSmtpServidor", "SMTP_SERVIDOR", QStringLiteral("Provedor"), 160);
    provedor.itens = {QStringLiteral("Google"), QStringLiteral("Hotmail"), QStringLiteral("Terra"), QStringLiteral("Uol"),
                      QStringLiteral("Kinghost")};
    provedor.tamanhoValor = 40;
    campos.insert(campos.end(), {host, porta, conta, senhaSmtp, ssl, provedor});
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações Antes de Sair !");
    d.teclas = {QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};
    return d;
}

TCADUSUARIO::TCADUSUARIO(QWidget *parent) : CadastroBase(definicao(), dmu().SQL_USUARIO, dmu().USUARIO, parent)
{
    txtSenha = findChild<QLineEdit *>(QStringLiteral("txtSenha"));

    QWidget *pnlBotoes = controle(QStringLiteral("pnlBotoes"));
    auto *lb = static_cast<QHBoxLayout *>(pnlBotoes->layout());
    cmdPermissaoFull = new QPushButton(QStringLiteral("Permissão FULL"), pnlBotoes);
    cmdPermissaoFull->setObjectName(QStringLiteral("cmdPermissaoFull"));
    cmdCorrigirSenha = new QPushButton(QStringLiteral("Corrigir Senha"), pnlBotoes);
    cmdCorrigirSenha->setObjectName(QStringLiteral("cmdCorrigirSenha"));
    for (QPushButton *b : {cmdPermissaoFull, cmdCorrigirSenha}) {
        b->setFocusPolicy(Qt::NoFocus);
        lb->addWidget(b);
    }
    lb->addStretch();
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
    // the day counts of the alerts start at the usual three days
    for (const char *c : {"ALERTA_PAGAR_DIAS", "ALERTA_RECEBER_DIAS", "ALERTA_CHEQUE_DIAS", "ALERTA_COMPRA_DIAS",
                          "ALERTA_SERVICO_ATRASADO"})
        dados.FieldByName(QString::fromLatin1(c)).setAsInteger(3);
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
    // the master user signs in by this name: a user of the table may not
    // take it and pass the checks made for the master user
    if (nome == QLatin1String("SUPERVISOR")) {
        Dialogs::Warning(QStringLiteral("O nome SUPERVISOR é reservado ao administrador do sistema !"));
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
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool campoUsuario = foco == QLatin1String("dbNome") || foco == QLatin1String("dbEmpresa") ||
                              foco == QLatin1String("dbUsuario");
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F1 && campoUsuario) {
        AbrirPesquisa();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TFrmAlerta"));
        return true;
    }
    if (enter && campoUsuario && Dados().State() == DataSetState::Insert && !NomeLivre())
        return true;
    if (enter && foco == QLatin1String("dbSuper") && editando())
        Dados().FieldByName(QStringLiteral("PERMISSAO")).setAsString(QStringLiteral("AID"));
    return CadastroBase::FormKeyDown(e);
}

bool TCADUSUARIO::NomeLivre()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QString nome = Dados().FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper();
    if (nome.isEmpty())
        return true;
    ::Query q(dmu().SQL_USUARIO.connection());
    q.setSQL(QStringLiteral("SELECT USUARIO FROM USUARIO WHERE NOME = :NOME"));
    q.setParam(QStringLiteral("NOME"), nome);
    q.Open();
    if (q.IsEmpty())
        return true;
    Dialogs::Warning(QStringLiteral("ATENÇAO: JA EXISTE UM LOGIN PARA ESTE USUARIO! "));
    if (QWidget *w = controle(QStringLiteral("dbNome")))
        w->setFocus();
    return false;
}

[[gnu::cold]] void RegistrarFormulariosUsuario()
{
    FormRegistry::registrar(QStringLiteral("TCADUSUARIO"), [] { return new TCADUSUARIO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_USUARIO"), [] { return new TPESQUISA_USUARIO; });
}

void InstalarDireitosDoMenu()
{
    setFonteDireitos([] {
        // no row loaded: nothing is granted
        DireitosCadastro d{false, false, false};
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
