// The register form: one code table kept one record at a time, with the
// toolbar every register shares.
//
// A concrete register states only what is its own, in a DefinicaoCadastro:
// the table, the key, how new codes are made, the fields with their
// controls, the captions and the warning on leaving. Anything that differs
// from the common behaviour is a virtual step (Validar, NovoRegistro,
// PodeAlterar, Listagem...).
//
//     class TCADBanco : public CadastroBase {
//     public:
//         TCADBanco() : CadastroBase(definicao()) {}
//         static DefinicaoCadastro definicao() {
//             DefinicaoCadastro d;
//             d.classe = "TCADBanco"; d.titulo = "Cadastro de Bancos";
//             d.tabela = "BANCO"; d.chave = {"BANCO"}; d.campoNome = "NOME";
//             d.codigo = ModoCodigo::Digitado; d.avisoSair.clear();
//             d.campos = {{"dbCodigo", "BANCO", "Código", 60}, {"dbNome", "NOME", "Nome", 360}};
//             d.tituloListagem = "LISTAGEM DE BANCOS"; d.estiloListagemAntigo = true; d.limiteListagem = 62;
//             return d;
//         }
//     };
//
// The toolbar `TB_OPCAO` carries `BT_Novo` ... `BT_Sair`, each bound to one
// action of `ActionList_Botoes` and carrying its Tag; every action runs
// Manutencao with its Tag (2 new, 3 alter, 4 delete, 5 save, 6 cancel,
// 7 search, 8 print, 9 exit). That dispatch, with its common steps, is
// ManutencaoBase, which forms that keep rows through the same actions
// without being a register of one table (the rights list and editor) stand
// on as well; the controls of the fields come from MontarCampos, which such
// forms use too.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/dberror.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/data/record_uses.h"
#include "core/ui/actions.h"
#include "core/ui/form.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class DBEdit;
class ListagemCadastro;
class QLabel;
class QStatusBar;
class QLineEdit;
class QToolBar;
class ReportDocument;

// how a new record gets its code
enum class ModoCodigo {
    Gerador,     // GEN_ID(<gerador>, 1) drawn by the save (a new record shows the value it would take);
                 // the generator is raised to the highest code when the form shows
    MaiorMaisUm, // highest code + 1, taken again inside the saving transaction
    Digitado,    // the user types it
};

// the audit columns of a table, as it names them (empty: none)
struct ColunasAuditoria {
    QString usuario, terminal, data, hora;
    bool terminalNomeProprio = false; // the terminal in proper-name form too
    bool ativa() const { return !usuario.isEmpty(); }
    static ColunasAuditoria padrao() { return {"USUARIO", "TERMINAL", "DATA", "HORA"}; }
    static ColunasAuditoria prefixada()
    {
        return {"USUARIO", "USUARIO_TERMINAL", "USUARIO_DATA", "USUARIO_HORA"};
    }
};

// one field of the register and its control
struct CampoCadastro {
    QString controle;       // objectName ("dbDescricao")
    // the column; empty (and not `proprio`): an edit bound to no column,
    // which the register reads itself (a password typed to be hashed)
    QString campo;
    QString rotulo;         // the label beside it
    int largura = 0;        // pixels; 0: the layout's
    bool maiusculas = true; // descriptive texts are upper-case edits
    bool somenteLeitura = false;
    QString mascara;        // toolkit edit mask
    QStringList itens;      // non-empty: a combo box of these words
    // where the control stands: the tab page ("Cadastro"), a tab inside
    // that page ("Faturamento") and a framed group ("Sistema Compras");
    // fields without a tab stand on one plain page
    QString aba;
    QString subAba;
    QString grupo;
    QString nota;       // a note beside the control ("No máximo 10 carecteres")
    QString nomeNota;   // the note's objectName (empty: none)
    QString dica;       // tooltip ("Pressione [F1]")
    bool senha = false; // shows '*' for each character
    // a secret the program sends to a peer (a mail password): typed into a
    // plain edit that never shows the stored value, kept in the column only
    // sealed under the installation key; left empty, the stored one stays
    bool segredo = false;
    int tamanhoMaximo = 0; // characters that may be typed (0: the column's size)
    int tamanhoValor = 1;  // combo box: letters of the item kept in the column
    // a place for the register's own controls (no column): an empty panel
    // named `controle` with a horizontal layout, standing in the field order
    bool proprio = false;
    // the value shown, not typed (a DBText in a panel's frame)
    bool exibe = false;
    int linhas = 0; // > 0: a multi-line memo this many lines high (DBMemo)
    // the layout: the field starts a new column; a panel of the form's own
    // takes the height left over (an item grid; never the name beside a code)
    bool novaColuna = false;
    bool preenche = false;
    // the least value the field takes where its meaning has one (a price, a
    // limit: 0; a quantity: above 0), and the decimals a value may carry
    // (-1: the column's); typed values and the save are held to them
    std::optional<Decimal> minimo;
    bool minimoExclusivo = false;
    int casas = -1;
};

// Pieces of a register's declaration: a field on a tab; a place for the
// register's own controls (`proprio`) on a tab, with an optional label; a
// field that F1 searches (its tooltip "Pressione [F1]"); a field shown, not
// typed; a read-only field.
CampoCadastro CampoNaAba(const QString &controle, const QString &coluna, const QString &rotulo, int largura,
                         const QString &aba, const QString &mascara = {});
CampoCadastro PainelProprio(const QString &controle, const QString &aba = {}, const QString &rotulo = {});
CampoCadastro ComBusca(CampoCadastro c);
CampoCadastro SoExibe(CampoCadastro c);
CampoCadastro SoLeitura(CampoCadastro c);
// a field that is never negative (a price, a credit limit, a code)
CampoCadastro NaoNegativo(CampoCadastro c);
// a field above 0 (a quantity), with at most `casas` decimal places (-1: the column's)
CampoCadastro Positivo(CampoCadastro c, int casas = -1);

// The register field factory: the controls of `campos` bound to `fonte`,
// each beside its label, in columns (LayoutCampos; the fields of a group in a
// titled frame named "gb" + the group without blanks, standing where its first
// field is declared; a code and the shown name after it, a field or a panel
// without a label, on one row), on a new panel of `pai`:
//  - an edit (DBEdit: upper case unless told, mask, '*' for a password, the
//    length typed at most the column's size) as a rule;
//  - a combo box (DBComboBox) when the field lists items;
//  - a label of the value (DBText) for a field that only shows it;
//  - a memo (DBMemo) for a field of several lines;
//  - a plain edit for a secret, whose column it is not bound to: the edits
//    of secrets go to `segredos` (column, edit) when given;
//  - a plain edit bound to nothing for a field without a column;
//  - an empty panel for the register's own controls.
// Each bound field takes its label and bounds as the rules of its field
// (ClientDataSet::SetFieldRules), so messages name it by its label.
using SegredosCadastro = std::vector<std::pair<QString, QLineEdit *>>;
QWidget *MontarCampos(const std::vector<const CampoCadastro *> &campos, DataSource *fonte, QWidget *pai,
                      SegredosCadastro *segredos = nullptr);
QWidget *MontarCampos(const std::vector<CampoCadastro> &campos, DataSource *fonte, QWidget *pai,
                      SegredosCadastro *segredos = nullptr);

// what a user may do in the register's menu item
struct DireitosCadastro {
    bool incluir = true;
    bool alterar = true;
    bool deletar = true;
};

// The rights of the menu item being open, as the access module answers them
// (its row of INCLUIR / ALTERAR / DELETAR). Installed by the access module;
// with none installed every right is granted. UsuarioSuper "S" passes
// whatever the row says.
using FonteDireitos = std::function<DireitosCadastro()>;
void setFonteDireitos(FonteDireitos fonte);
const FonteDireitos &fonteDireitos();
// the rights in force for the menu item being open: all for a super user
// (UsuarioSuper "S") or with no access module installed, else its row
DireitosCadastro DireitosDoItemAtual();

// The rights of a form class's own menu item, whoever opened the form:
// no answer when the class belongs to no item, none granted when the item
// has no rights row for the signed-in user. Installed with the main menu.
using FonteDireitosFormulario = std::function<std::optional<DireitosCadastro>(const QString &classe)>;
void setFonteDireitosFormulario(FonteDireitosFormulario fonte);
// the rights of the form class: all for a super user; those of its own
// menu item when it has one; else the item being open (DireitosDoItemAtual)
DireitosCadastro DireitosDoFormulario(const QString &classe);

// Writes the pending changes of `ds` with ApplyUpdates(0) and answers the
// refusal of the database, if any (the reconcile handler of `ds` is kept).
// On a refusal, and on any other error (which passes on), the pending
// changes are cancelled: the rows are back as they were loaded.
std::optional<DbError> AplicarOuDesfazer(ClientDataSet &ds);

// Writes the pending rows of a document's detail dataset (its items, its
// instalments) inside the saving transaction of the caller's: a row the
// database refuses throws that refusal (or `recusa` when it names none), and
// the rollback of the transaction puts the rows back as pending.
void AplicarNaTransacao(ClientDataSet &detalhe, const QString &recusa);
// Every row of a detail dataset takes the header's code in `campo` (the code
// a new document was saved with, drawn inside the saving transaction), then
// the rows are written as AplicarNaTransacao does.
void AplicarNaTransacaoComChave(ClientDataSet &detalhe, const QString &campo, const QVariant &chave,
                                const QString &recusa);

struct DefinicaoCadastro {
    QString classe;  // objectName of the form ("TCADBanco")
    QString titulo;  // caption
    QString tabela;  // "BANCO"
    // the key columns; with several, the leading ones are the parent key
    // (company, city...) filled by chavePai, the last one is the code
    QStringList chave;
    QString campoNome = QStringLiteral("DESCRICAO"); // the name column (listing, first field)
    ModoCodigo codigo = ModoCodigo::MaiorMaisUm;
    // ModoCodigo::MaiorMaisUm over the whole table, not within the parent key
    // (numbers one sequence gives every company; a unique key on the code
    // column makes a collision a retry)
    bool codigoDaTabela = false;
    QString gerador; // ModoCodigo::Gerador
    ColunasAuditoria auditoria;
    std::vector<CampoCadastro> campos;
    // refused close while editing; empty: the form closes in any state and
    // leaves its dataset as it is
    QString avisoSair = QStringLiteral("Atenção: Grave as Informações Antes de Sair !");
    // false: a register of rows made elsewhere (billing terms on the
    // customer's row), without new and delete
    bool comIncluirExcluir = true;
    bool comConsultar = true;
    bool comImprimir = true;
    bool aplicaDireitos = true;
    // the leading key values (company, parent codes) of new records, of the
    // opening key and of the highest-code query
    std::function<QVariantList()> chavePai;
    // the register's search form (action Tag 7)
    std::function<std::unique_ptr<Form>()> pesquisa;
    // listing (Tag 8): "SELECT <code>,<name> FROM <table> ORDER BY <name>"
    // restricted by the parent key, unless sqlListagem is given
    QString tituloListagem;
    QString sqlListagem;
    int limiteListagem = 60;
    bool estiloListagemAntigo = false;
    int zoomListagem = 159;
    // Enter in the code field of a record on show loads the record whose
    // code is now typed there (not while inserting); while altering, only
    // after PodeDescartar
    bool enterCarregaCodigo = false;
    // the first control to type into after "new" (empty: the name's control,
    // or the code's when the code is typed)
    QString focoNovo;
    // panels of the status bar naming the keys ("F2 - Novo" ...)
    QStringList teclas;
    // the rows of other tables that name a record (by its code, the last key
    // column; by company where the use says so): a delete is refused while
    // any names it, the refusal naming them, checked in the delete's transaction
    std::vector<UsoRegistro> usos;
};

// A form whose rows are kept through the register actions: the action list
// `ActionList_Botoes` of the Tags it has, the toolbar `TB_OPCAO`, the status
// bar `SB_OPCAO` naming the keys and the state, one handler for every action
// (Manutencao, by Tag) with the common steps, the enabling by the state of
// the rows and the rights, and the close refused while editing.
class ManutencaoBase : public Form
{
    Q_OBJECT
public:
    // the record of the actions in edit or insert state
    bool editando() const;
    ActionList *ActionList_Botoes = nullptr;
    QToolBar *TB_OPCAO = nullptr;
    QStatusBar *SB_OPCAO = nullptr;

    Action *acao(int tag) const { return ActionList_Botoes ? ActionList_Botoes->byTag(tag) : nullptr; }

    // The one maintenance routine, keyed on the action's Tag: 3 alters
    // (PodeAlterar, Edit, FocarEdicao), 4 deletes on confirmation (Excluir),
    // 5 saves (the controls checked, Validar, Grava), 6 cancels on
    // confirmation, 7 AbrirPesquisa, 8 Listagem, 9 closes; then the enabling.
    // 2 (new) is the register's own.
    virtual void Manutencao(ClientDataSet &dados, int tag);
    // writes the record: Post and ApplyUpdates; a refusal is shown
    // (MostrarRecusa) and the rows are back as they were loaded
    virtual bool Grava();
    // the rights in force for the enabling
    virtual DireitosCadastro direitos() const { return {}; }
    // enabling from the record state and the rights
    void AtualizarBotoes();

protected:
    explicit ManutencaoBase(QWidget *parent = nullptr);

    // the actions of `tags` on the rows of `fonte`, every one running
    // Manutencao, and the toolbar with a button for each (the form places it)
    void MontarAcoes(DataSource *fonte, const QList<int> &tags);
    // the status bar with one panel per key ("F2 - Novo" ...), named
    // SB_Panel0 ... (the form places it)
    void MontarBarraTeclas(const QStringList &teclas);
    // the warning of a close while editing (empty: the form closes in any state)
    void setAvisoSair(const QString &aviso) { avisoSair_ = aviso; }
    const QString &avisoSair() const { return avisoSair_; }

    bool FormCloseQuery() override;

    // the rows of the actions
    ClientDataSet &DadosAcoes() const;

    // ---- the steps, for a form to change
    // a check before alter; false refuses
    virtual bool PodeAlterar() { return true; }
    // where the focus goes once the record takes typing
    virtual void FocarEdicao() {}
    // Tag 4: on confirmation, ApagarRegistro
    virtual void Excluir(ClientDataSet &dados);
    // deletes the current row and writes it; a refusal is shown and the row
    // stays on show; true when it is gone
    virtual bool ApagarRegistro(ClientDataSet &dados);
    // checks before saving; false stops the save (the check shows its message)
    virtual bool Validar() { return true; }
    // the record against the bounds of its fields (ClientDataSet::CheckRules):
    // false, with the first refusal shown, stops the save
    bool LimitesRespeitados(ClientDataSet &dados);
    // Tag 7
    virtual void AbrirPesquisa() {}
    // Tag 8
    virtual void Listagem() {}
    // shows a row the database refused; when it names a column of a field on
    // the form, the message names the field's label and the focus goes there
    virtual void MostrarRecusa(const DbError &erro);
    // the control and label of the field of a column (none: null)
    virtual std::pair<QWidget *, QString> CampoDaColuna(const QString &) const { return {nullptr, {}}; }

private:
    DataSource *fonte_ = nullptr;
    QString avisoSair_;
};

class CadastroBase : public ManutencaoBase
{
    Q_OBJECT
public:
    // the register's own query / provider / client dataset on `conexao`
    // (VIVudorov's connection when null)
    explicit CadastroBase(DefinicaoCadastro def, Connection *conexao = nullptr, QWidget *parent = nullptr);
    // a register kept in a shared data module's chain
    CadastroBase(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    ~CadastroBase() override;

    const DefinicaoCadastro &definicao() const { return def_; }
    ClientDataSet &Dados() { return *ds_; }
    ::Query &Consulta() { return *sql_; }
    DataSource *DATASOURCE;
    ::Query Query; // scratch: next code, generator

    QWidget *controle(const QString &nome) const;
    // the tab control (null when the fields stand on one page) and one of
    // its pages by caption, for a register's own controls
    class QTabWidget *PageControl = nullptr;
    QWidget *pagina(const QString &aba, const QString &subAba = {}) const;

    // Manutencao of the base, and 2: a new record with its code
    void Manutencao(ClientDataSet &dados, int tag) override;
    // saves the record in one transaction (the code, the secrets sealed, the
    // audit stamp, the row): true when the database took it; on a refusal
    // the reason is shown and the record stays as it was typed, in edit or
    // insert state
    bool Grava() override;
    // Inside the saving transaction, once the code and the stamp are in the
    // row and before it is written: what a register writes with its record
    // (an account, a copy) goes here, on this connection. Throwing, or a
    // refusal of the row, undoes it with the rest; a save retried for a code
    // another workstation took calls it again.
    virtual void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo);
    // Grava as the one transaction of a document's save, which also holds
    // `tambem` (what the save writes besides the record and AntesDeGravar's
    // rows, on the same connection): run again whole when it meets another
    // workstation's transaction while the record is still as typed; a
    // refusal is told (MostrarRecusa) only once that transaction has ended,
    // and the rows are then back as they were read; a line number another
    // workstation took meanwhile is told as the document changed by another
    // user. True when committed.
    bool GravarNumaTransacao(const std::function<void(Connection &)> &tambem = {});
    // after the commit: what the save has to tell, where the focus goes
    virtual void DepoisDeGravar(bool inserindo);
    // the next code of a new record
    virtual long long Ultimo();
    // loads the record with this code (after the parent key); true when found
    bool Carregar(const QVariant &codigo);
    // Whether the record on show may be left for another: at once when it
    // is not being edited, or when nothing but its key was typed into it;
    // otherwise the user is asked, and on yes the edits are dropped
    bool PodeDescartar();
    // puts one of the register's own controls into a panel of its declaration
    // (a field marked `proprio`); without that panel the control stays where it is
    void ColocarNoPainel(const QString &painel, QWidget *w);
    // a button of the register's own, out of the tab order, put into a panel
    // of its declaration as ColocarNoPainel does
    QPushButton *BotaoNoPainel(const QString &painel, const QString &nome, const QString &rotulo);
    // the rights in force for the enabling (UsuarioSuper "S": all)
    DireitosCadastro direitos() const override;
    // the delete, refused while rows of definicao().usos name the record
    bool ApagarRegistro(ClientDataSet &dados) override;
    std::pair<QWidget *, QString> CampoDaColuna(const QString &coluna) const override;
    // the document of the last listing (for the preview tests and tools)
    const ReportDocument *UltimaListagem() const;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;

    // ---- the register's own steps (and those of ManutencaoBase)
    // fixed defaults of a new record, after the key is filled
    virtual void NovoRegistro(ClientDataSet &) {}
    // the name's control after alter
    void FocarEdicao() override;
    // Tag 7: opens the search; the default runs definicao().pesquisa
    void AbrirPesquisa() override;
    // Tag 8
    void Listagem() override;
    // The listing of Tag 8, for a register whose layout differs: NovaListagem
    // makes the page (a ListagemCadastro of the register's own, with its own
    // header, where it has one), the base fills it from the definition, then
    // PrepararListagem sets what is the register's own (the column line, the
    // columns, a title or parameters taken from the record on show).
    virtual std::unique_ptr<ListagemCadastro> NovaListagem();
    virtual void PrepararListagem(ListagemCadastro &) {}
    // the stamp of the audit columns
    virtual void CarimbarAuditoria(ClientDataSet &dados);
    // focus on the named control, its page (and inner page) brought to the front
    void focar(const QString &nome);

private:
    void montar();
    void validarDefinicao();
    // Enter on the last field of the page on show: the next page (inner
    // tab, then outer) with the focus on its first field, or else the save
    // button; false when the focus is not on the page's last field
    bool enterNoUltimoCampo();
    // the fields of the declaration that take the focus now, in order (only
    // those that take typing with `soDigitaveis`)
    std::vector<QWidget *> camposFocaveis(bool soDigitaveis) const;
    // Ctrl+Tab (Ctrl+Shift+Tab back): the next page of the form, inner tabs
    // included, with the focus on its first field; false without pages
    bool proximaPagina(bool adiante);
    QVariantList chavePai() const;
    long long maiorMaisUm();
    void restaurar(bool inserindo, int registro, const std::vector<QVariant> &valores);

    // a refusal of Grava told now, or kept for GravarNumaTransacao
    void recusar(const DbError &erro);

    DefinicaoCadastro def_;
    Connection *conn_;
    bool numaTransacao_ = false;
    std::optional<DbError> recusaAdiada_;
    std::unique_ptr<::Query> ownSql_;
    std::unique_ptr<DataSetProvider> ownDsp_;
    std::unique_ptr<ClientDataSet> ownDs_;
    ::Query *sql_;
    ClientDataSet *ds_;
    std::unique_ptr<ListagemCadastro> listagem_;
    SegredosCadastro segredos_; // column, edit
    void selarSegredos();
};
#pragma GCC visibility pop
