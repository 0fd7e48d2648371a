// "MANUTENÇÃO DE ENTRADA DE NOTAS FISCAIS" (TLCT_NFENTRADA): one inbound
// invoice of the working company on the datasets of TDMEscrita_Entrada: its
// header (typed, filled from an NF-e access key, from a purchase order or
// from the supplier's defaults, or made an own-issued contra-nota), the item
// grid with the tax set of each product, the totals page, and the tools
// menu from which the closing, approval, payables, labels, queries, returns
// and transfers start. The NFe button opens the NF-e form of inbound
// invoices, the SPED button the bookkeeping of its book rows (built first
// when the invoice has none).
//
// Saving is one transaction: the header row (a row changed by another
// workstation since it was read is refused and nothing is written), its
// items and the supplier's defaults. The approval, payables, return,
// removal and the own-issued documents are the routines of
// inbound_approval.h and inbound_returns.h, each one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

#include "core/data/decimal.h"

#include <memory>

class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDMEscrita_Entrada;
struct ResultadoEntrada;

class TLCT_NFENTRADA : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_NFENTRADA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_NFENTRADA() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    // the inbound-invoice form open now (the finders load their invoice
    // into it), or null
    static TLCT_NFENTRADA *Aberto();

    TDMEscrita_Entrada &DMEscrita_Entrada() { return *dm_; }
    ClientDataSet &ITEM();

    QLineEdit *dbNumero = nullptr;
    QLabel *pnlUltimo = nullptr;
    GradeEditavel *dbgITEM = nullptr;
    QMenu *MNUFerramentas = nullptr;
    QPushButton *cmdTributacao = nullptr;
    QPushButton *cmdGrupoTributacao = nullptr;
    QPushButton *cmdConversorXML = nullptr;
    DataSource *DSITEM = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;

    // opens the working company's invoice with its items, book rows and
    // summaries (0: none); true when found
    bool AbrirNotaEntrada(int numero);
    bool AbrirDocumento(int numero) override { return AbrirNotaEntrada(numero); }
    int NumeroAtual();
    // an empty line at the end of the invoice being edited
    bool IncluirProduto();
    // one line per item of the purchase order COMPRA, with its tax set
    void IncluirProdutoCompra();
    void EnterNaGrade(const QString &campo);
    void MostrarFerramentas();

    // the tools
    void Fechamento();
    void Aprovar();
    void AtualizarEstoque();
    void ContasPagar();
    void Devolucao();
    void SPED();
    void NFe();
    void EmitirEtiqueta();
    void EspelhoNotaFiscal();
    void GerarDevolucao();
    void Transferencia();
    void OrdemCompra();

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override { return {&ITEM()}; }
    bool IncluirLinha(GradeEditavel &) override { return IncluirProduto(); }
    std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &, const QString &campo) override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;
    void TeclaF11NaLinha(GradeEditavel &) override;
    void TributacaoDaLinha(GradeEditavel &, bool conjunto) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;
    void CarimbarAuditoria(ClientDataSet &dados) override;

private:
    TLCT_NFENTRADA(std::unique_ptr<TDMEscrita_Entrada> dm, QWidget *parent);
    void montarTela();
    void montarMenu();
    void atualizarTela();
    void focarCampo(const char *controle);
    bool enterChave();
    void enterFornecedor();
    bool enterNF();
    bool enterCompra();
    void enterTransportador();
    bool contraNota();
    bool enterProduto();
    void avisarSemConjunto(long long produto);
    void mostrarResultado(const ResultadoEntrada &r);
    void documentoGerado(const struct DocumentoGerado &r, bool saida);
    // the outbound return (or transfer) asked, made and opened
    void documentoDeSaida(const QString &pergunta, bool devolucao);
    void AtualizarParametro(Connection &c);
    Connection &conexao() const { return ConexaoDocumento(); }

    std::unique_ptr<TDMEscrita_Entrada> dm_;
};

void RegistrarFormulariosNotaEntrada();
#pragma GCC visibility pop
