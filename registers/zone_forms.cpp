/*
 * Looks up and maintains the zones of a city over datasets that other forms share: the customer
 * and city rows of the main data module and the ZONA dataset of the invoicing module. The search
 * keeps the listed city in cidade_, which its query reads at each run, and moves the shared city
 * row along with it, so that the register, which numbers new zones within a city, works on the
 * same one. The register starts from the loaded customer's key and lets F1 replace the city of a
 * zone being edited. Both forms open the city search through one helper and treat its empty result
 * as no choice.
 */
#include "zone_forms.h"

#include "city_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace {

// Turns a missing invoicing module into an exception, for callers that cannot work without its
// ZONA dataset. ZonaAtual tests the pointer itself instead, because it has an answer for that
// case.
TDMFaturamento &faturamento()
{
    if (!DMFaturamento)
        throw std::logic_error("o módulo de faturamento não foi criado");
    return *DMFaturamento;
}

// Active is tested first, so a closed dataset is not asked whether it is empty.
bool comRegistro(ClientDataSet &ds) { return ds.Active() && !ds.IsEmpty(); }

// the city picked in the city search opened over `dono`; empty when none
QString escolherCidade(QWidget *dono)
{
    // Lives on the stack and is destroyed before its parent, which it then leaves by itself, so
    // the parent does not delete it a second time.
    TPESQUISA_CIDADE pesquisa;
    // Setting a Qt parent without flags would turn the search into a child widget inside dono;
    // passing its flags plus Qt::Dialog keeps it a window of its own.
    pesquisa.setParent(dono, pesquisa.windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(pesquisa);
    dono->activateWindow();
    return codigo;
}

} // namespace

QVariantList ZonaAtual()
{
    // Without a module or a row the key is {0, 0}, so the caller gets two values in either case,
    // city first and zone second.
    if (!DMFaturamento || !comRegistro(DMFaturamento->ZONA))
        return {0, 0};
    ClientDataSet &z = DMFaturamento->ZONA;
    return {z.FieldByName(QStringLiteral("CIDADE")).AsInteger(), z.FieldByName(QStringLiteral("ZONA")).AsInteger()};
}

void OcultarFiltroTexto(PesquisaBase &pesquisa)
{
    // The caption label is recognised by its exact text and the F5 hint by its object name; a
    // change to either in the base search would leave it visible.
    for (QLabel *l : pesquisa.Box->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Pesquisa") || l->objectName() == QLatin1String("lblF5"))
            l->hide();
    if (pesquisa.txtPesquisa)
        pesquisa.txtPesquisa->hide();
}

void ExibirCampos(CadastroBase &cadastro, const QString &painel, std::initializer_list<std::pair<const char *, int>> campos)
{
    // A panel name unknown to the register adds nothing and raises no error, so a misspelt name
    // shows up only as missing labels.
    QWidget *p = cadastro.controle(painel);
    if (!p)
        return;
    for (const auto &[campo, largura] : campos) {
        const QString nome = QString::fromLatin1(campo);
        // The panel is the parent and deletes the label. The label is bound to the register's data
        // source, so it follows the current row without further code.
        auto *t = new DBText(QStringLiteral("lbl") + nome, cadastro.DATASOURCE, nome, p);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(largura);
        p->layout()->addWidget(t);
    }
}

// ---- search

DefinicaoPesquisa TPESQUISA_ZONA::definicao(TPESQUISA_ZONA *self)
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_ZONA");
    d.titulo = QStringLiteral("Pesquisa Zonas");
    // the description is only ever bound empty: every zone of the city
    d.sql = QStringLiteral("SELECT ZONA, DESCRICAO FROM ZONA WHERE CIDADE = :CIDADE AND DESCRICAO STARTING WITH "
                           ":DESCRICAO ORDER BY ZONA");
    d.campoChave = QStringLiteral("ZONA");
    d.campoNome = QStringLiteral("DESCRICAO");
    // Runs at query time, not here: definicao is called while the base class is still being built,
    // before cidade_ has its value. Only the pointer may be stored at this point. Later a change
    // of cidade_ reaches the next query by itself.
    d.parametros = [self] { return QVariantMap{{QStringLiteral("CIDADE"), self->cidade_}}; };
    // a search left without a pick never hands back an older one
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = {{QStringLiteral("ZONA"), QStringLiteral("Zona"), 60},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), 380}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADZona")); };
    return d;
}

TPESQUISA_ZONA::TPESQUISA_ZONA(QWidget *parent) : PesquisaBase(definicao(this), nullptr, parent)
{
    OcultarFiltroTexto(*this);
    txtCidade = new QLineEdit(Box);
    txtCidade->setObjectName(QStringLiteral("txtCidade"));
    txtCidade->setFixedWidth(80);
    pnNomeCidade = new QLabel(Box);
    pnNomeCidade->setObjectName(QStringLiteral("pnNomeCidade"));
    pnNomeCidade->setFrameShape(QFrame::StyledPanel);
    pnNomeCidade->setMinimumWidth(260);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cidade"), Box));
    linha->addWidget(txtCidade);
    linha->addWidget(pnNomeCidade, 1);
    // Position 0 puts the city row above whatever the base search has already laid out in Box.
    if (auto *v = qobject_cast<QVBoxLayout *>(Box->layout()))
        v->insertLayout(0, linha);
}

void TPESQUISA_ZONA::mostrarCidadeAtual()
{
    // Shows the shared current city rather than cidade_, so the city dataset has to be moved
    // before this is called. Code 0 means no city and blanks both boxes.
    const long long atual = CidadeAtual();
    const QString nome = atual ? VIVudorov->CIDADE.FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString();
    txtCidade->setText(atual ? QString::number(atual) : QString());
    pnNomeCidade->setText(nome);
}

void TPESQUISA_ZONA::FormShow()
{
    // Reset at each showing, so that a search opened again without a customer does not list the
    // city of the previous time.
    cidade_ = 0;
    ClientDataSet &cliente = VIVudorov->CLIENTE;
    if (comRegistro(cliente)) {
        cidade_ = cliente.FieldByName(QStringLiteral("CIDADE")).AsInteger();
        // A city row in the middle of an insert or edit is not reopened underneath the user.
        if (VIVudorov->CIDADE.State() == DataSetState::Browse || !VIVudorov->CIDADE.Active())
            AbrirConsulta(VIVudorov->SQL_CIDADE, VIVudorov->CIDADE, {cidade_});
    }
    mostrarCidadeAtual();
    setCaption(QStringLiteral("Zonas - ") + pnNomeCidade->text());
    // The base runs after cidade_ is set, so a listing it opens already has the right city. The
    // focus is moved last, so that the city box keeps it.
    PesquisaBase::FormShow();
    txtCidade->setFocus();
}

void TPESQUISA_ZONA::procurarCidade()
{
    // Text that is not a number leaves ok false and skips the query. That case and an unknown city
    // both keep the present list and return to the box.
    bool ok = false;
    const long long codigo = txtCidade->text().trimmed().toLongLong(&ok);
    ::Query q(SQL_PESQUISA.connection());
    q.setSQL(QStringLiteral("SELECT CIDADE FROM CIDADE WHERE CIDADE = :CIDADE"));
    if (!ok || !AbrirConsultaSQL(q, {codigo})) {
        txtCidade->setFocus();
        return;
    }
    // the city listed is the current city from now on
    if (VIVudorov->CIDADE.State() == DataSetState::Browse || !VIVudorov->CIDADE.Active())
        AbrirConsulta(VIVudorov->SQL_CIDADE, VIVudorov->CIDADE, {codigo});
    // Has to be set before Pesquisar, whose CIDADE parameter is read from it.
    cidade_ = codigo;
    mostrarCidadeAtual();
    Pesquisar(QString());
}

bool TPESQUISA_ZONA::FormKeyDown(QKeyEvent *e)
{
    // Covers the main Enter key and the one on the numeric keypad.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (focusWidget() == txtCidade) {
        if (enter) {
            procurarCidade();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            const QString codigo = escolherCidade(this);
            // A cancelled search keeps the typed code. A pick only fills the box; Enter is still
            // needed to list that city.
            if (!codigo.isEmpty())
                txtCidade->setText(codigo);
            txtCidade->setFocus();
            return true;
        }
    }
    if (e->key() == Qt::Key_F5)
        return true; // no text to search by
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TCADZona::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADZona");
    d.titulo = QStringLiteral("MANUTENÇÃO");
    d.tabela = QStringLiteral("ZONA");
    // City first, then zone: FormShow binds its two values in this order and ZonaAtual returns
    // them in it.
    d.chave = {QStringLiteral("CIDADE"), QStringLiteral("ZONA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // The number is counted within the key given by chavePai: in a city whose highest zone is 7,
    // the next one is 8, whatever other cities hold.
    d.codigo = ModoCodigo::MaiorMaisUm;
    // a zone being inserted is numbered within its own city (F1 may change
    // it); otherwise within the current city
    d.chavePai = [] {
        ClientDataSet &z = faturamento().ZONA;
        if (z.State() == DataSetState::Insert && !z.FieldByName(QStringLiteral("CIDADE")).IsNull())
            return QVariantList{z.FieldByName(QStringLiteral("CIDADE")).AsInteger()};
        return QVariantList{CidadeAtual()};
    };
    CampoCadastro cidade{QStringLiteral("dbCidade"), QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 70};
    cidade.maiusculas = false;
    cidade.dica = QStringLiteral("Pressione F1 para consultar as cidades");
    CampoCadastro nomeCidade{QStringLiteral("pnCidade"), QString(), QString()};
    // A panel without a field, filled by the constructor, which finds it and pnBairros by these
    // names; a rename has to be made in both places.
    nomeCidade.proprio = true;
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("ZONA"), QStringLiteral("Zona"), 70};
    codigo.somenteLeitura = true;
    CampoCadastro bairros{QStringLiteral("pnBairros"), QString(), QString()};
    bairros.proprio = true;
    d.campos = {cidade, nomeCidade, codigo,
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}, bairros};
    d.focoNovo = QStringLiteral("dbDescricao");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_ZONA>(); };
    return d;
}

// faturamento() is evaluated before the base class is built, so without the invoicing module the
// form throws before it has any widget.
TCADZona::TCADZona(QWidget *parent) : CadastroBase(definicao(), faturamento().SQL_ZONA, faturamento().ZONA, parent)
{
    // typing into the zone on show starts no edit: "alter" does, under its right
    setAutoEdit(DATASOURCE, false);
    ExibirCampos(*this, QStringLiteral("pnCidade"), {{"NOME_CIDADE", 260}, {"UF", 30}});
    if (QWidget *p = controle(QStringLiteral("pnBairros"))) {
        btnBairros = new QPushButton(QStringLiteral("Cadastro(Bairros da Zona)"), p);
        btnBairros->setObjectName(QStringLiteral("btnBairros"));
        // A click on the button does not take the keyboard focus away from the field in use.
        btnBairros->setFocusPolicy(Qt::NoFocus);
        p->layout()->addWidget(btnBairros);
        // the districts of the zone on show, which the district register takes
        connect(btnBairros, &QPushButton::clicked, this, [this] {
            if (!editando() && comRegistro(Dados()))
                AbrirFormulario(QStringLiteral("TfrmCadBairro"));
        });
    }
    // Both signals are needed: one reports the start and end of an edit, the other a change of the
    // row on show.
    connect(DATASOURCE, &DataSource::stateChanged, this, &TCADZona::atualizarBairros);
    connect(DATASOURCE, &DataSource::dataChanged, this, &TCADZona::atualizarBairros);
}

void TCADZona::atualizarBairros()
{
    if (btnBairros)
        btnBairros->setEnabled(!editando() && comRegistro(Dados()));
}

void TCADZona::FormShow()
{
    CadastroBase::FormShow();
    // reached from a customer: that customer's zone
    ClientDataSet &cliente = VIVudorov->CLIENTE;
    if (comRegistro(cliente)) {
        // Comes after the base FormShow, so the customer's zone replaces whatever that opened, and
        // the buttons are refreshed for the new row.
        AbrirConsulta(Consulta(), Dados(),
                      {cliente.FieldByName(QStringLiteral("CIDADE")).Value(),
                       cliente.FieldByName(QStringLiteral("ZONA")).Value()});
        AtualizarBotoes();
    }
    atualizarBairros();
}

bool TCADZona::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget() == controle(QStringLiteral("dbCidade"))) {
        // Outside an edit F1 is swallowed: it neither opens the search nor reaches the base form.
        if (!editando())
            return true;
        const QString codigo = escolherCidade(this);
        if (!codigo.isEmpty()) {
            ClientDataSet &z = Dados();
            z.FieldByName(QStringLiteral("CIDADE")).setAsInteger(codigo.toLongLong());
            // Only a zone being inserted gets a new number; one being altered keeps its own.
            // CIDADE is written first because chavePai reads it: with a city whose highest zone is
            // 4, ZONA becomes 5.
            if (z.State() == DataSetState::Insert)
                z.FieldByName(QStringLiteral("ZONA")).setAsInteger(Ultimo()); // numbered within that city
        }
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADZona::PrepararListagem(ListagemCadastro &l)
{
    ClientDataSet &c = VIVudorov->CIDADE;
    const bool temCidade = comRegistro(c);
    // The title names the shared current city and its state, as in "LISTAGEM DE ZONAS -
    // CURITIBA-PR"; without a city it ends after the dash.
    l.Titulo = QStringLiteral("LISTAGEM DE ZONAS - ") +
               (temCidade ? c.FieldByName(QStringLiteral("DESCRICAO")).AsString() + QStringLiteral("-") +
                                c.FieldByName(QStringLiteral("UF")).AsString()
                          : QString());
    l.Colunas = QStringLiteral("ZONA      DESCRICAO");
}
