/*
 * Defines the five maintenance forms of the service area: services, service groups, technicians,
 * attendance types and objects. Each one describes itself in definicao(), with its table, fields,
 * keys, listing and uses, and its constructor passes that description to CadastroBase together
 * with a query and a dataset of the shared ModuloServico(). The overrides add what a description
 * cannot say, such as defaults, checks, special keys and listing columns. The forms are opened by
 * class name, so RegistrarCadastrosServicos must have run before one is asked for.
 */
#include "service_registers.h"

#include "services/data/service_data_module.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/record_uses.h"
#include "core/forms/record_values.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/report/report_header.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/money_display.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// For texts with accents, which the source holds as UTF-8; read as Latin-1, each accented letter
// would turn into two characters. Control, table and column names are plain ASCII and go through
// fromLatin1.
QString U(const char *s) { return QString::fromUtf8(s); }

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    return {QString::fromLatin1(controle), QString::fromLatin1(coluna), U(rotulo), largura};
}

// the name a code shows beside it
CampoCadastro nome(const char *controle, const char *coluna, int largura = 260)
{
    return SoExibe(campo(controle, coluna, "", largura));
}

const QStringList kTeclasCompletas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),
                                      QStringLiteral("F4 - Excluir"),  QStringLiteral("F5 - Gravar"),
                                      QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                                      QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};
// The same keys without F7 and F8, for the services and technicians.
const QStringList kTeclasCurtas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),
                                   QStringLiteral("F4 - Excluir"),  QStringLiteral("F5 - Gravar"),
                                   QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")};

// the common part of the five declarations
DefinicaoCadastro registro(const char *classe, const char *titulo, const char *tabela, const char *codigo,
                           const char *nomeColuna)
{
    // Sets what the registers share. A declaration changes single settings afterwards, so a new
    // default here reaches each register that does not override it.
    DefinicaoCadastro d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = U(titulo);
    d.tabela = QString::fromLatin1(tabela);
    d.chave = {QString::fromLatin1(codigo)};
    d.campoNome = QString::fromLatin1(nomeColuna);
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.codigoDaTabela = true;
    d.avisoSair.clear();
    d.teclas = kTeclasCompletas;
    return d;
}

// The listings of these registers: the 95-character rules, the company in
// bold blue, or plain in the groups' older page
class ListagemServicos : public ListagemCadastro
{
public:
    explicit ListagemServicos(bool antiga) : antiga_(antiga)
    {
        EstiloAntigo = antiga;
        // Kept equal to larguraRegua in cabecalho(), so that the rules at the top and the foot
        // have the same length.
        Rodape = 95;
    }

protected:
    CabecalhoPadrao cabecalho() const override
    {
        // Starts from the base header and changes two settings, so whatever else the base fills in
        // is kept.
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        c.larguraRegua = 95;
        c.formaEmpresa = antiga_ ? FormaEmpresa::Simples : FormaEmpresa::NegritoAzul;
        return c;
    }

private:
    bool antiga_;
};

// Places the code at column 1 and the name at column 11. The heading text must therefore fill its
// first title to ten characters, as CODIGO does with four blanks and GRUPO with five. With zeros
// false the code prints as plain text.
void colunasPadrao(ListagemCadastro &l, const char *cabecalho, const char *codigo, const char *nomeColuna,
                   bool zeros = true)
{
    l.Colunas = QString::fromLatin1(cabecalho);
    l.ColunasDetalhe = {zeros ? ColunaRelatorio::zeros(QString::fromLatin1(codigo), 1, 3)
                              : ColunaRelatorio::texto(QString::fromLatin1(codigo), 1),
                        ColunaRelatorio::texto(QString::fromLatin1(nomeColuna), 11)};
}

// the pick of a register's search loaded into the register
template <class C>
void carregarEscolha(C &cadastro, const char *pesquisa)
{
    // This has to stay outside the classes: within a register the name AbrirPesquisa means the
    // register's own member, which hides the free function called here. An empty result means
    // nothing was picked, and the record on screen stays as it is.
    const QString codigo = AbrirPesquisa(QString::fromLatin1(pesquisa));
    cadastro.activateWindow();
    if (!codigo.isEmpty())
        cadastro.Carregar(codigo.toLongLong());
}

// The first name in each entry is the control that F1 serves and must match the name given to
// campo in the register's definicao(); the next two are the search to open and the column
// concerned.
const BuscaCampo kBuscasServico[] = {{"dbGrupo", "TPESQUISA_GRUPO_SERVICO", "GRUPO", true},
                                     {"dbGT", "TPESQUISA_GRUPO_TRIBUTACAO", "GRUPO_TRIBUTACAO", true},
                                     {"dbServicoRFB", "TPesquisa_ServicoRFB", "SERVICO_RFB", true}};
const BuscaCampo kBuscasObjeto[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true}};

// a button of the register's own that opens another register and puts the
// focus back on the field it serves
void atalho(CadastroBase &cadastro, const char *painel, const char *botao, const char *classe, const char *campoFoco)
{
    // The panel must be declared with PainelProprio in the register's definicao().
    QPushButton *b = cadastro.BotaoNoPainel(QString::fromLatin1(painel), QString::fromLatin1(botao), QStringLiteral("..."));
    // The lambda keeps the bare pointers classe and campoFoco, so callers must pass string
    // literals or other text that outlives the form. With the register as context, Qt drops the
    // connection when the form is destroyed, and the captured reference is not used after that.
    QObject::connect(b, &QPushButton::clicked, &cadastro, [&cadastro, classe, campoFoco] {
        AbrirFormulario(QString::fromLatin1(classe));
        cadastro.activateWindow();
        if (QWidget *w = cadastro.controle(QString::fromLatin1(campoFoco)))
            w->setFocus();
    });
}

} // namespace

// ---------------------------------------------------------------- services

DefinicaoCadastro TCADSERVICO::definicao()
{
    DefinicaoCadastro d = registro("TCADSERVICO", "MANUTENÇÃO SERVIÇOS", "SERVICO", "SERVICO", "DESCRICAO");
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("EditDESCRICAO");
    d.teclas = kTeclasCurtas;
    // Held in a variable because the percent sign has to be set before the field is copied into
    // the list. The objects' note field is handled the same way for its four lines.
    CampoCadastro comissao = campo("dbComissao", "COMISSAO", "Comissão", 80);
    comissao.nota = QStringLiteral("%");
    // The control names are used again as text in the F1 table, the shortcut button, focoNovo and
    // the key handling, so renaming one here means following it through those places.
    d.campos = {NaoNegativo(campo("dbCodigo", "SERVICO", "Serviço", 80)),
                campo("EditDESCRICAO", "DESCRICAO", "Descrição", 420),
                NaoNegativo(campo("EditVALOR", "VALOR", "Valor", 110)),
                NaoNegativo(comissao),
                campo("dbAnotacao", "ANOTACAO", "Anotação", 420),
                ComBusca(NaoNegativo(campo("dbGrupo", "GRUPO", "Grupo", 80))),
                nome("pnlNomeGrupo", "NOME_GRUPO"),
                PainelProprio(QStringLiteral("pnlAtalhoGrupo")),
                ComBusca(NaoNegativo(campo("dbGT", "GRUPO_TRIBUTACAO", "Grupo Tributação", 80))),
                nome("pnlNomeGT", "NOME_GT"),
                ComBusca(NaoNegativo(campo("dbServicoRFB", "SERVICO_RFB", "Serviço", 80))),
                nome("pnlNomeReferencial", "NOME_REFERENCIAL", 360)};
    d.tituloListagem = QStringLiteral("LISTAGEM SERVICOS");
    d.sqlListagem = QStringLiteral("SELECT * FROM SERVICO ORDER BY DESCRICAO");
    d.limiteListagem = 66;
    // Each entry names a table and the column in it that holds a service code, with the wording
    // for the user. A further table that refers to services needs its own entry.
    d.usos = {UsadoEm(QStringLiteral("OS_SERVICO"), QStringLiteral("SERVICO"), U("ordens de serviço")),
              UsadoEm(QStringLiteral("NF_SAIDA_SERVICO"), QStringLiteral("SERVICO"), QStringLiteral("notas fiscais"))};
    return d;
}

// definicao() runs before the base is built, so it can use nothing that belongs to the form
// itself.
TCADSERVICO::TCADSERVICO(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_SERVICO, ModuloServico().SERVICO, parent)
{
    // Needs the panel declared in definicao(), so it comes after the base constructor.
    atalho(*this, "pnlAtalhoGrupo", "Atalho_Grupo", "TCADGRUPO_SERVICO", "dbGrupo");
    ShowAsMoney(DATASOURCE, {QStringLiteral("VALOR")});
}

void TCADSERVICO::NovoRegistro(ClientDataSet &dados)
{
    // Values for a new service. GARANTIA, GENERO and TIPO_PRODUTO have no field on this form, so
    // the user does not see the 30, 1 and 1 given to them here.
    DefinirCampo(dados, "VALOR", 0);
    DefinirCampo(dados, "COMISSAO", 0);
    DefinirCampo(dados, "ANOTACAO", QString());
    DefinirCampo(dados, "GARANTIA", 30);
    DefinirCampo(dados, "GENERO", 1);
    DefinirCampo(dados, "TIPO_PRODUTO", 1);
    DefinirCampo(dados, "GRUPO_TRIBUTACAO", 1);
}

bool TCADSERVICO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        // The search opens while editing alone, but F1 counts as handled either way and does not
        // reach the base.
        if (editando())
            BuscarNoCampo(*this, kBuscasServico);
        return true;
    }
    // During an insert Enter in the code keeps its ordinary meaning; otherwise it loads the typed
    // code.
    if (TeclaEnter(e) && focusWidget() == controle(QStringLiteral("dbCodigo")) && Dados().State() != DataSetState::Insert) {
        // The base has to act first, because the test below looks at the dataset it leaves behind:
        // open, empty and not being edited means the code was not found. The base's answer is
        // returned unchanged.
        const bool resultado = CadastroBase::FormKeyDown(e);
        if (Dados().Active() && Dados().IsEmpty() && !editando()) {
            Dialogs::Information(U("Registro não localizado !!!"));
            focar(QStringLiteral("dbCodigo"));
        }
        return resultado;
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADSERVICO::AbrirPesquisa() { carregarEscolha(*this, "TPESQUISA_SERVICO"); }

std::unique_ptr<ListagemCadastro> TCADSERVICO::NovaListagem() { return std::make_unique<ListagemServicos>(false); }

void TCADSERVICO::PrepararListagem(ListagemCadastro &l)
{
    colunasPadrao(l, "CODIGO    DESCRICAO", "SERVICO", "DESCRICAO");
    // Must follow colunasPadrao, which replaces both the heading and the column list. Padding to
    // 83 puts VALOR on columns 84 to 88, and the nine-character mask starting at 80 also ends on
    // 88, so title and figures share their right edge.
    l.Colunas = l.Colunas.leftJustified(83, QLatin1Char(' ')) + QStringLiteral("VALOR");
    l.ColunasDetalhe.append(ColunaRelatorio::valor(QStringLiteral("VALOR"), 80, QStringLiteral("##,##0.00")));
    l.TituloImpressao = QStringLiteral("CADASTRO");
}

// ---------------------------------------------------------------- service groups

DefinicaoCadastro TCADGRUPO_SERVICO::definicao()
{
    DefinicaoCadastro d = registro("TCADGRUPO_SERVICO", "MANUTENÇÃO DE GRUPO", "GRUPO_SERVICO", "GRUPO", "DESCRICAO");
    d.campos = {SoLeitura(campo("dbCodigo", "GRUPO", "Grupo", 80)), campo("txtDescricao", "DESCRICAO", "Descrição", 420)};
    d.tituloListagem = QStringLiteral("LISTA DE GRUPOS");
    d.sqlListagem = QStringLiteral("SELECT GRUPO, DESCRICAO FROM GRUPO_SERVICO ORDER BY DESCRICAO");
    d.limiteListagem = 60;
    // Goes with the true that NovaListagem passes to ListagemServicos; change the two together, or
    // the declaration and the listing disagree on the style.
    d.estiloListagemAntigo = true;
    d.usos = {UsadoEm(QStringLiteral("SERVICO"), QStringLiteral("GRUPO"), U("serviços"))};
    return d;
}

TCADGRUPO_SERVICO::TCADGRUPO_SERVICO(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_GRUPO, ModuloServico().GRUPO, parent)
{
}

void TCADGRUPO_SERVICO::AbrirPesquisa() { carregarEscolha(*this, "TPESQUISA_GRUPO_SERVICO"); }

std::unique_ptr<ListagemCadastro> TCADGRUPO_SERVICO::NovaListagem() { return std::make_unique<ListagemServicos>(true); }

void TCADGRUPO_SERVICO::PrepararListagem(ListagemCadastro &l) { colunasPadrao(l, "GRUPO     DESCRICAO", "GRUPO", "DESCRICAO"); }

// ---------------------------------------------------------------- technicians

DefinicaoCadastro TCADTECNICO::definicao()
{
    DefinicaoCadastro d = registro("TCADTECNICO", "MANUTENÇÃO TECNICO", "TECNICO", "TECNICO", "NOME");
    d.teclas = kTeclasCurtas;
    d.campos = {SoLeitura(campo("dbCodigo", "TECNICO", "Técnico", 80)), campo("EditNOME", "NOME", "Nome", 420)};
    // Applies to whichever field stands last, now EditNOME. A field added after it would take over
    // the limit of 50, and the name would lose it.
    d.campos.back().tamanhoMaximo = 50;
    d.tituloListagem = QStringLiteral("LISTAGEM DE TECNICOS");
    d.sqlListagem = QStringLiteral("SELECT * FROM TECNICO ORDER BY NOME");
    d.limiteListagem = 66;
    // A technician can be named on the order itself and on its single service lines, so both
    // tables are listed.
    d.usos = {UsadoEm(QStringLiteral("OS"), QStringLiteral("TECNICO"), U("ordens de serviço")),
              UsadoEm(QStringLiteral("OS_SERVICO"), QStringLiteral("TECNICO"), U("serviços das ordens"))};
    return d;
}

TCADTECNICO::TCADTECNICO(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_TECNICO, ModuloServico().TECNICO, parent)
{
}

// A new technician is stamped with the current company; the form has no field for it.
void TCADTECNICO::NovoRegistro(ClientDataSet &dados) { DefinirCampo(dados, "EMPRESA", EmpresaAtual); }

void TCADTECNICO::AbrirPesquisa() { carregarEscolha(*this, "TPESQUISA_TECNICO"); }

std::unique_ptr<ListagemCadastro> TCADTECNICO::NovaListagem() { return std::make_unique<ListagemServicos>(false); }

void TCADTECNICO::PrepararListagem(ListagemCadastro &l)
{
    colunasPadrao(l, "CODIGO    NOME", "TECNICO", "NOME");
    l.TituloImpressao = QStringLiteral("CADASTRO");
}

// ---------------------------------------------------------------- attendance types

DefinicaoCadastro TCADATENDIMENTO::definicao()
{
    DefinicaoCadastro d = registro("TCADATENDIMENTO", "MANUTENÇÃO ATENDIMENTOS", "ATENDIMENTO", "ATENDIMENTO", "DESCRICAO");
    d.campos = {SoLeitura(campo("dbCodigo", "ATENDIMENTO", "Atendimento", 80)),
                campo("EditDESCRICAO", "DESCRICAO", "Descrição", 420)};
    d.tituloListagem = QStringLiteral("LISTAGEM DE ATENDIMENTOS");
    d.sqlListagem = QStringLiteral("SELECT * FROM ATENDIMENTO ORDER BY DESCRICAO");
    d.limiteListagem = 66;
    d.usos = {UsadoEm(QStringLiteral("OS"), QStringLiteral("ATENDIMENTO"), U("ordens de serviço"))};
    return d;
}

TCADATENDIMENTO::TCADATENDIMENTO(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_ATENDIMENTO, ModuloServico().ATENDIMENTO, parent)
{
}

void TCADATENDIMENTO::AbrirPesquisa() { carregarEscolha(*this, "TPESQUISA_ATENDIMENTO"); }

std::unique_ptr<ListagemCadastro> TCADATENDIMENTO::NovaListagem() { return std::make_unique<ListagemServicos>(false); }

void TCADATENDIMENTO::PrepararListagem(ListagemCadastro &l)
{
    // The false prints the attendance code as text, without the zero filling of the other
    // listings.
    colunasPadrao(l, "ATEND     DESCRICAO", "ATENDIMENTO", "DESCRICAO", false);
}

// ---------------------------------------------------------------- objects

DefinicaoCadastro TCADOBJETO::definicao()
{
    DefinicaoCadastro d = registro("TCADOBJETO", "MANUTENÇÃO DE OBJETOS", "OBJETO", "OBJETO", "DESCRICAO");
    d.enterCarregaCodigo = true;
    // A new object starts at the identification, because Enter there during an insert runs the
    // check for a repeated one.
    d.focoNovo = QStringLiteral("dbIdentificacao");
    // Objects have no listing: no SQL or title is declared for one, and FormKeyDown swallows F8.
    d.comImprimir = false;
    // Puts back an exit notice, which registro() leaves empty for the other registers.
    d.avisoSair = U("Atenção: Grave as Informações antes de Sair !");
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Anotação", 420);
    anotacao.linhas = 4;
    d.campos = {NaoNegativo(campo("dbObjeto", "OBJETO", "Objeto", 80)),
                campo("dbIdentificacao", "IDENTIFICACAO", "*Identificação/Placa", 240),
                ComBusca(NaoNegativo(campo("dbCliente", "CLIENTE", "*Cliente", 80))),
                nome("pnlNomeCliente", "NOME_CLIENTE", 320),
                PainelProprio(QStringLiteral("pnlAtalhoCliente")),
                campo("dbDescricao", "DESCRICAO", "*Descrição", 420),
                campo("dbMarca", "MARCA", "*Marca", 300),
                campo("dbModelo", "MODELO", "*Modelo", 300),
                campo("dbFrota", "FROTA", "Número de Frota/INMETRO", 140),
                campo("dbMotorista", "MOTORISTA", "Responsável", 420),
                anotacao};
    d.usos = {UsadoEm(QStringLiteral("OS"), QStringLiteral("OBJETO"), U("ordens de serviço"))};
    return d;
}

TCADOBJETO::TCADOBJETO(QWidget *parent)
    : CadastroBase(definicao(), ModuloServico().SQL_OBJETO, ModuloServico().OBJETO, parent)
{
    atalho(*this, "pnlAtalhoCliente", "Atalho_Cliente", "TCADCliente", "dbCliente");
}

void TCADOBJETO::NovoRegistro(ClientDataSet &dados)
{
    DefinirCampo(dados, "EMPRESA", EmpresaAtual);
    DefinirCampo(dados, "CADASTRO", QDate::currentDate());
    // an object made while an order is open belongs to that order's customer
    ClientDataSet &ordem = ModuloServico().ORDEM;
    // An order being inserted may have no row yet and so look empty; its Insert state counts as
    // open too, and the customer already chosen there is found.
    if (ordem.Active() && (!ordem.IsEmpty() || ordem.State() == DataSetState::Insert)) {
        const Field &cliente = ordem.FieldByName(QStringLiteral("CLIENTE"));
        // Both null and 0 mean that no customer has been chosen yet, and the object's customer is
        // then left for the user to fill in.
        if (!cliente.IsNull() && cliente.AsInteger() != 0)
            DefinirCampo(dados, "CLIENTE", cliente.Value());
    }
}

bool TCADOBJETO::Validar()
{
    // Checked in this order, stopping at the first gap, so the user gets one message at a time
    // with the focus on the field concerned. A value of blanks alone counts as missing.
    static const struct {
        const char *coluna, *controle, *aviso;
    } kObrigatorios[] = {{"DESCRICAO", "dbDescricao", "Descrição obrigatória !!!"},
                         {"MARCA", "dbMarca", "Marca obrigatória !!!"},
                         {"MODELO", "dbModelo", "Modelo obrigatório !!!"}};
    for (const auto &o : kObrigatorios) {
        if (Dados().FieldByName(QString::fromLatin1(o.coluna)).AsString().trimmed().isEmpty()) {
            Dialogs::Warning(U(o.aviso));
            focar(QString::fromLatin1(o.controle));
            return false;
        }
    }
    return true;
}

// Called on Enter in the identification during an insert. It looks up the text as it stands in the
// edit, trimmed; empty text or no match returns without moving the focus.
void TCADOBJETO::avisarIdentificacaoRepetida()
{
    auto *edit = qobject_cast<QLineEdit *>(controle(QStringLiteral("dbIdentificacao")));
    const QString identificacao = edit ? edit->text().trimmed() : QString();
    if (identificacao.isEmpty())
        return;
    // One match is enough for the warning, which shows that object's code under the message.
    const auto r = PrimeiraLinha(*Consulta().connection(),
                                 "SELECT FIRST 1 OBJETO FROM OBJETO WHERE IDENTIFICACAO = :IDENTIFICACAO", {identificacao});
    if (!r)
        return;
    // a warning only: the object may still be saved
    Dialogs::Warning(U("Atenção: Já Existe Essa identificação Cadastrada !!!") + QLatin1Char('\n') + TextoDoValor((*r)[0]));
    // This move is also the signal to FormKeyDown that a repeated identification was reported.
    focar(QStringLiteral("dbCliente"));
}

bool TCADOBJETO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscasObjeto);
        return true;
    }
    // Taken here so that the base never sees the print key.
    if (e->key() == Qt::Key_F8)
        return true;
    if (TeclaEnter(e) && focusWidget() == controle(QStringLiteral("dbIdentificacao")) &&
        Dados().State() == DataSetState::Insert) {
        avisarIdentificacaoRepetida();
        // Focus already on the customer means the warning moved it. Enter stops here then, since
        // passing it on would let the base act on it a second time; without a warning the key goes
        // on as usual.
        if (focusWidget() == controle(QStringLiteral("dbCliente")))
            return true;
    }
    // Loads the typed code as in the services register, but the focus returns to the code whether
    // or not the object was found, ready for another number.
    if (TeclaEnter(e) && focusWidget() == controle(QStringLiteral("dbObjeto")) && Dados().State() != DataSetState::Insert) {
        const bool resultado = CadastroBase::FormKeyDown(e);
        if (Dados().Active() && Dados().IsEmpty() && !editando())
            Dialogs::Warning(QStringLiteral("REGISTRO INEXISTENTE !!!"));
        focar(QStringLiteral("dbObjeto"));
        return resultado;
    }
    return CadastroBase::FormKeyDown(e);
}

void TCADOBJETO::AbrirPesquisa() { carregarEscolha(*this, "TPESQUISA_OBJETO"); }

void TCADOBJETO::DepoisDeGravar(bool inserindo)
{
    CadastroBase::DepoisDeGravar(inserindo);
    // Keeps the code of an object just inserted, for whoever opened this form to create one.
    // Saving a change to an existing object leaves the earlier value untouched.
    if (inserindo)
        codigoGravado_ = int(InteiroDoCampo(Dados(), "OBJETO"));
}

[[gnu::cold]] void RegistrarCadastrosServicos()
{
    // The names must match those used to open the forms: the shortcut beside the service's group
    // asks for TCADGRUPO_SERVICO by this very text.
    FormRegistry::registrar(QStringLiteral("TCADSERVICO"), [] { return new TCADSERVICO; });
    FormRegistry::registrar(QStringLiteral("TCADGRUPO_SERVICO"), [] { return new TCADGRUPO_SERVICO; });
    FormRegistry::registrar(QStringLiteral("TCADTECNICO"), [] { return new TCADTECNICO; });
    FormRegistry::registrar(QStringLiteral("TCADATENDIMENTO"), [] { return new TCADATENDIMENTO; });
    FormRegistry::registrar(QStringLiteral("TCADOBJETO"), [] { return new TCADOBJETO; });
}
