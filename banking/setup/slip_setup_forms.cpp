/*
 * Defines two screens over the table BOLETO and the renumbering of its codes. Both screens are
 * described by a static definition that is handed to a base class, and the code here adds only
 * what the base leaves open: the search turns its return text into CobrancaSelecionada as it
 * closes, and the register shows the bank's name, numbers new setups and handles F1, F10 and
 * Enter. They meet through EmpresaAtual, RetornoPesquisa and the shared dataset. Codes are unique
 * across the whole table when handed out, while the renumbering starts from 1 within one company.
 */
#include "slip_setup_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <map>

// ---- search

DefinicaoPesquisa TPESQUISA_BOLETO::definicao()
{
    // It is static because the constructor passes its result to the base class before this object
    // exists.
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_BOLETO");
    d.titulo = QStringLiteral("BANCOS");
    // The bank's name comes from a subquery and not from a join, so a setup whose bank is not
    // registered still appears, with the name empty.
    d.sql = QStringLiteral("SELECT BOLETO.*, (SELECT NOME FROM BANCO WHERE BANCO.BANCO = BOLETO.BANCO) AS NOME_BANCO "
                           "FROM BOLETO WHERE EMPRESA = :EMPRESA AND DESCRICAO STARTING WITH :DESCRICAO "
                           "ORDER BY DESCRICAO");
    // The key column must stay a whole number: FormClose and the register's F1 both read the
    // returned text with toInt.
    d.campoChave = QStringLiteral("CODIGO_COBRANCA");
    d.campoNome = QStringLiteral("DESCRICAO");
    // Only EMPRESA is supplied here. The function reads EmpresaAtual when it is called, so the
    // definition does not freeze the company that was current when it was built.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    // FormClose takes whatever number RetornoPesquisa holds for a pick, so a value left over from
    // an earlier search must not still be there.
    d.limpaRetornoAoAbrir = true;
    d.colunas = {{QStringLiteral("CODIGO_COBRANCA"), QStringLiteral("Cobrança"), 70},
                 {QStringLiteral("BANCO"), QStringLiteral("Código"), 60},
                 {QStringLiteral("NOME_BANCO"), QStringLiteral("Banco"), 200},
                 {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 70},
                 {QStringLiteral("CONTA"), QStringLiteral("Conta"), 90},
                 {QStringLiteral("TAXA_COBRANCA"), QStringLiteral("Taxa"), 70}};
    return d;
}

TPESQUISA_BOLETO::TPESQUISA_BOLETO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    dbgPesquisa->setToolTip(QStringLiteral("CLICK DUPLO PARA SELECIONAR O REGISTRO"));
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    // The button row goes in just before the last item of the base's layout. If that layout is not
    // a box layout, the row is not placed at all.
    if (auto *v = qobject_cast<QBoxLayout *>(layout()))
        v->insertLayout(v->count() - 1, botoes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Escolher(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] {
        // The text has to be emptied before Close, because FormClose reads it: empty text fails
        // the conversion and CobrancaSelecionada keeps its value.
        RetornoPesquisa.clear();
        Close();
    });
}

void TPESQUISA_BOLETO::FormClose(CloseAction &action)
{
    // a pick names the setup in both globals; leaving without one keeps
    // CobrancaSelecionada as it was
    bool ok = false;
    // The text is trimmed and converted, so "12 " gives 12. Empty text or letters leave ok false,
    // and zero is turned away as well, since it names no setup.
    const int codigo = RetornoPesquisa.trimmed().toInt(&ok);
    if (ok && codigo != 0)
        CobrancaSelecionada = codigo;
    // The base runs last, after the global has been set, so code that follows the close finds the
    // pick in place.
    PesquisaBase::FormClose(action);
}

// ---- register

namespace {

// Answers an empty text in three cases: a code of zero or less, which costs no query, a bank that
// is not registered, and a bank whose name is blank. FormKeyDown relies on this and refuses the
// bank in each of them.
QString nomeDoBanco(Connection &c, long long banco)
{
    if (banco <= 0)
        return {};
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"));
    q.setParam(QStringLiteral("BANCO"), banco);
    q.Open();
    return q.IsEmpty() ? QString() : dbvalue::toString(q.value(QStringLiteral("NOME"))).trimmed();
}

// There is no company in the condition, so the codes of all companies share one series: if the
// highest is 12 in another company, the next setup here gets 13. The connection is a parameter so
// that AntesDeGravar can ask within the transaction that saves.
long long maiorCodigoMaisUm(Connection &c)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("select max(codigo_cobranca) as ultimo from boleto"));
    q.Open();
    return dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))) + 1;
}

// Control and column names are plain ASCII, but labels and tab names carry accents ("Descrição",
// "Instruções") and have to be read as UTF-8, or they would show garbled.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura, const char *aba)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura,
                      QString::fromUtf8(aba));
}

} // namespace

// Describes the register for the base class. The control names given here are looked up again in
// FormShow and FormKeyDown, and the column names in NovoRegistro, so a rename has to be made in
// both places.
DefinicaoCadastro TCADBOLETO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADBOLETO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE BOLETOS");
    d.tabela = QStringLiteral("BOLETO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO_COBRANCA")};
    // The company half of the key is read at each call. Carregar is therefore given the collection
    // code alone.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("DESCRICAO");
    // the code of a new setup is the highest of the whole table plus one,
    // taken again inside the saving transaction (AntesDeGravar)
    d.codigo = ModoCodigo::Digitado;
    d.enterCarregaCodigo = true;
    // The code is already filled in by NovoRegistro, so typing starts at the description.
    d.focoNovo = QStringLiteral("dbDescricao");
    d.comConsultar = false;
    d.comImprimir = false;
    d.pesquisa = [] { return std::make_unique<TPESQUISA_BOLETO>(); };
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};
    CampoCadastro codigo = campo("dbCodigoCobranca", "CODIGO_COBRANCA", "Código Cobrança", 80, "Banco");
    codigo.dica = QStringLiteral("Pressione [F1]");
    // dbCodigo is the bank's code, whereas the setup's own code is dbCodigoCobranca. FormKeyDown
    // tells the Enter check from the F1 search by these two names.
    CampoCadastro banco = ComBusca(campo("dbCodigo", "BANCO", "Banco", 60, "Banco"));
    // An empty panel that the constructor fills with lblNomeBanco. It follows the bank in the list
    // of fields, and its name must match the one given to ColocarNoPainel.
    CampoCadastro nomeBanco = PainelProprio(QStringLiteral("pnlNomeBanco"), QStringLiteral("Banco"));
    CampoCadastro local = campo("dbLocalPagamento", "LOCAL_PAGAMENTO", "Local de Pagamento", 460, "Local Pagamento");
    d.campos = {codigo,
                campo("dbDescricao", "DESCRICAO", "Descrição", 360, "Banco"),
                banco,
                nomeBanco,
                campo("dbAgencia", "AGENCIA", "Agência", 70, "Banco"),
                campo("dbAgenciaDigito", "AGENCIA_DIGITO", "Digito", 30, "Banco"),
                campo("dbConta", "CONTA", "Conta Corrente", 110, "Banco"),
                campo("dbContaDigito", "CONTA_DIGITO", "Digito", 30, "Banco"),
                NaoNegativo(campo("dbNumero", "NUMERO", "Próximo Boleto", 90, "Banco")),
                campo("dbCedente", "CEDENTE", "Cedente", 110, "Banco"),
                campo("dbCedenteDigito", "CEDENTE_DIGITO", "Digito", 30, "Banco"),
                NaoNegativo(campo("dbTaxaCobranca", "TAXA_COBRANCA", "Taxa Cobrança", 90, "Banco")),
                NaoNegativo(campo("dbTaxaProtesto", "TAXA_PROTESTO", "Taxa Protesto", 90, "Banco")),
                NaoNegativo(campo("dbRemessa", "REMESSA", "Número Remessa", 90, "Banco")),
                local,
                campo("dbCarteira", "CARTEIRA", "Carteira", 90, "Local Pagamento"),
                campo("dbMoeda", "MOEDA", "Moeda", 90, "Local Pagamento"),
                campo("dbEspecie", "ESPECIE", "Espécie", 90, "Local Pagamento"),
                campo("dbTexto1", "TEXTO_MSG_1", "Texto", 460, "Instruções"),
                campo("dbTexto2", "TEXTO_MSG_2", "", 460, "Instruções"),
                campo("dbTexto3", "TEXTO_MSG_3", "", 460, "Instruções"),
                campo("dbTexto4", "TEXTO_MSG_4", "", 460, "Instruções")};
    return d;
}

TCADBOLETO::TCADBOLETO(QWidget *parent)
    : CadastroBase(definicao(), VIVudorov->SQL_BOLETO, VIVudorov->BOLETO, parent)
{
    lblNomeBanco = new QLabel(this);
    lblNomeBanco->setObjectName(QStringLiteral("lblNomeBanco"));
    lblNomeBanco->setMinimumWidth(240);
    ColocarNoPainel(QStringLiteral("pnlNomeBanco"), lblNomeBanco);
    // Two signals keep the name current: this one for a change of the data as a whole, the next
    // for a single field edited in the row at hand.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarNomeBanco(); });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &campo) {
        // The name costs a query, so edits of other columns are ignored. Case is ignored too, as
        // column names may be written either way.
        if (campo.compare(QLatin1String("BANCO"), Qt::CaseInsensitive) == 0)
            mostrarNomeBanco();
    });
}

void TCADBOLETO::mostrarNomeBanco()
{
    ClientDataSet &d = Dados();
    // An insert counts as having a row even when the dataset reports itself empty, so the name
    // also follows the bank typed into the first setup of a company.
    const bool comLinha = d.Active() && (!d.IsEmpty() || d.State() == DataSetState::Insert);
    const Field *f = comLinha ? d.FindField(QStringLiteral("BANCO")) : nullptr;
    // Without a row, or with the bank still null, the label is blanked, so the name of the
    // previous setup does not stay on the screen.
    lblNomeBanco->setText(f && !f->IsNull() ? nomeDoBanco(VIVudorov->CONEXAO, f->AsInteger()) : QString());
}

void TCADBOLETO::FormShow()
{
    // the setup the shared dataset holds, read again for the working company
    ClientDataSet &d = Dados();
    // The code is taken before the base's FormShow runs, so nothing done there can change which
    // setup is loaded. Zero stands for no setup held.
    const QVariant codigo = d.Active() && !d.IsEmpty() ? d.FieldByName(QStringLiteral("CODIGO_COBRANCA")).Value()
                                                       : QVariant(0);
    CadastroBase::FormShow();
    Carregar(codigo);
    mostrarNomeBanco();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    // The focus comes after the switch to the first tab, because a control on a hidden page cannot
    // take it.
    focar(QStringLiteral("dbCodigoCobranca"));
}

long long TCADBOLETO::Ultimo() { return maiorCodigoMaisUm(VIVudorov->CONEXAO); }

// The code set here is provisional and lets the user see a number. AntesDeGravar replaces it when
// the row is saved.
void TCADBOLETO::NovoRegistro(ClientDataSet &d)
{
    d.FieldByName(QStringLiteral("CODIGO_COBRANCA")).setAsInteger(Ultimo());
    d.FieldByName(QStringLiteral("NUMERO")).setAsInteger(1);
    d.FieldByName(QStringLiteral("CARTEIRA")).setAsString(QStringLiteral("17"));
    d.FieldByName(QStringLiteral("MOEDA")).setAsString(QStringLiteral("REAL"));
    d.FieldByName(QStringLiteral("ESPECIE")).setAsString(QStringLiteral("R$"));
}

void TCADBOLETO::AntesDeGravar(Connection &c, ClientDataSet &d, bool inserindo)
{
    // Two stations may both be showing 13 for a new setup. The number is taken again on the saving
    // connection, so if the first has saved 13 by then, the second gets 14. A changed setup keeps
    // its code, which is part of its key.
    if (inserindo)
        d.FieldByName(QStringLiteral("CODIGO_COBRANCA")).setAsInteger(maiorCodigoMaisUm(c));
}

// Nothing is written until both the question and the supervisor's release have been answered. A
// database error is shown and ends the routine before the reload and the closing message.
void TCADBOLETO::CorrigirCobrancaConfirmada()
{
    if (!Dialogs::Confirm(QStringLiteral("Corrigir os código de cobrança agora ?")))
        return;
    if (!PedirLiberacaoSupervisor()) {
        activateWindow();
        return;
    }
    activateWindow();
    try {
        CorrigirCobranca(VIVudorov->CONEXAO, EmpresaAtual);
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return;
    }
    // After the renumbering the code that was on the screen may belong to another setup. Code 1 is
    // loaded because it exists whenever the company has any setup.
    Carregar(QVariant(1));
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

// Returning true means the key has been dealt with. Keys not taken here go on to the base class,
// which also gets Enter in the bank box once the bank has been found.
bool TCADBOLETO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F10) {
        // F10 is swallowed during an edit as well, but does nothing then: the renumbering would
        // change the key of the row being edited.
        if (!editando())
            CorrigirCobrancaConfirmada();
        return true;
    }
    if (e->key() == Qt::Key_F1 && foco == controle(QStringLiteral("dbCodigoCobranca")) && !editando()) {
        const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_BOLETO"));
        activateWindow();
        // Empty text means that the search was left without a pick, and the setup on the screen
        // stays.
        if (!codigo.isEmpty())
            Carregar(codigo.toInt());
        return true;
    }
    if (enter && foco == controle(QStringLiteral("dbCodigo")) && editando()) {
        // The text just typed is still in the edit box. It is moved to the dataset first,
        // otherwise the check below would judge the bank held before.
        FieldDataLink::UpdateRecord(DATASOURCE);
        const Field &banco = Dados().FieldByName(QStringLiteral("BANCO"));
        if (banco.IsNull() || nomeDoBanco(VIVudorov->CONEXAO, banco.AsInteger()).isEmpty()) {
            Dialogs::Warning(QStringLiteral("Banco sem registro !!!"));
            foco->setFocus();
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

int CorrigirCobranca(Connection &c, int empresa)
{
    // RepetirEmConflito may run the body more than once. The transaction, the queries and the list
    // are therefore created inside it, and total is set only after the commit.
    int total = 0;
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        ::Query setups(&c);
        // The old code closes the ordering, so setups with the same bank and account always come
        // out in the same order.
        setups.setSQL(QStringLiteral("SELECT CODIGO_COBRANCA FROM BOLETO WHERE EMPRESA = :EMPRESA "
                                     "ORDER BY BANCO, CONTA, CODIGO_COBRANCA"));
        setups.setParam(QStringLiteral("EMPRESA"), empresa);
        setups.Open();
        // The whole mapping is collected before the first update, since the updates change the
        // very column it is read from. With codes 7, 3 and 5 in query order it holds 7 to 1, 3 to
        // 2 and 5 to 3.
        std::vector<std::pair<long long, long long>> novos; // old code, new code
        for (int r = 0; r < setups.RecordCount(); ++r)
            novos.emplace_back(dbvalue::toInt(setups.value(QStringLiteral("CODIGO_COBRANCA"), r)), r + 1);
        // the rows that name a setup of the company by its code
        const QString tabelas[] = {
            QStringLiteral("UPDATE BOLETO SET CODIGO_COBRANCA = :NOVO WHERE EMPRESA = :EMPRESA AND "
                           "CODIGO_COBRANCA = :ANTIGO"),
            QStringLiteral("UPDATE RECEBER_PARCELA SET CODIGO_COBRANCA = :NOVO WHERE CODIGO_COBRANCA = :ANTIGO AND "
                           "RECEBER IN (SELECT RECEBER FROM RECEBER WHERE EMPRESA = :EMPRESA)"),
            QStringLiteral("UPDATE ESPECIE SET CODIGO_COBRANCA = :NOVO WHERE EMPRESA = :EMPRESA AND "
                           "CODIGO_COBRANCA = :ANTIGO"),
            QStringLiteral("UPDATE PEDIDO SET CODIGO_COBRANCA = :NOVO WHERE EMPRESA = :EMPRESA AND "
                           "CODIGO_COBRANCA = :ANTIGO")};
        // Each statement uses the same three parameter names, so one loop serves them all.
        // RECEBER_PARCELA is limited to the company through its title in RECEBER. Another table
        // that stores the collection code would need its own statement in the list, or its rows
        // would keep the old number.
        auto mover = [&](long long antigo, long long novo) {
            for (const QString &sql : tabelas) {
                ::Query q(&c);
                q.setSQL(sql);
                q.setParam(QStringLiteral("NOVO"), novo);
                q.setParam(QStringLiteral("ANTIGO"), antigo);
                q.setParam(QStringLiteral("EMPRESA"), empresa);
                ExecutarAguardando(q);
            }
        };
        // first out of the way (negative codes), then to the new ones, so no
        // two setups ever hold one code on the way
        for (const auto &[antigo, novo] : novos)
            mover(antigo, -novo);
        // Take codes 2 and 1, due to become 1 and 2. The first pass makes them -1 and -2, the
        // second 1 and 2. Going straight from 2 to 1 would meet the setup that still holds 1, and
        // the instalments of both would be mixed. The detour presumes that no stored code is
        // negative.
        for (const auto &[antigo, novo] : novos)
            mover(-novo, novo);
        // Both passes lie in one transaction, so the negative codes are never committed.
        tx.commit();
        total = int(novos.size());
    });
    return total;
}

// Ties each class name to a function that builds the form when it is called. The names are the
// keys for opening a form: AbrirPesquisa in FormKeyDown uses "TPESQUISA_BOLETO" exactly as it is
// written here.
[[gnu::cold]] void RegistrarFormulariosBoleto()
{
    FormRegistry::registrar(QStringLiteral("TCADBOLETO"), [] { return new TCADBOLETO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_BOLETO"), [] { return new TPESQUISA_BOLETO; });
}
