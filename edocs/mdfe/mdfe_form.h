// "MDFe" (TfrmMDFe): one manifest of the working company with its six lists
// (loading cities, route states, unloading cities with their NF-e keys, the
// NF-e and CT-e documents carried, the seals), its totals and the button
// "MDFe" that opens the transmission (TfrmSPEDMDFe) for it.
//
// A new manifest takes its number from GEN_MDFE and its internal number
// from LancamentoNFSaida. Saving is one transaction: the totals first
// (Totalizadores), the access key (kept while the authority knows it), the
// row, then every list; a manifest the authority already knows (sent,
// authorised, cancelled) or one another workstation changed meanwhile is
// refused and nothing is written. Deleting removes the manifest and its
// lists together, and never a manifest the authority knows.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

class GradeEditavel;
class QLabel;
class QLineEdit;
class QPushButton;

// the internal number (MDFE.NUMERO) of the manifest last worked on
extern int NumeroMDFe;

class TfrmMDFe : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TfrmMDFe(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbNumero = nullptr;
    QLabel *pnlUltimo = nullptr;
    QPushButton *cmdMDFe = nullptr;
    GradeEditavel *dbgPercurso = nullptr;
    GradeEditavel *dbgDescarga = nullptr;
    GradeEditavel *dbgCarga = nullptr;
    GradeEditavel *dbgCTe = nullptr;
    GradeEditavel *dbgNFe = nullptr;
    GradeEditavel *dbgLacre = nullptr;

    ::Query SQL_CARGA, SQL_PERCURSO, SQL_DESCARGA, SQL_NFE, SQL_CTE, SQL_LACRE;
    DataSetProvider DSP_CARGA, DSP_PERCURSO, DSP_DESCARGA, DSP_NFE, DSP_CTE, DSP_LACRE;
    ClientDataSet CARGA, PERCURSO, DESCARGA, NFE, CTE, LACRE;

    // the manifest and its lists for (EmpresaAtual, numero); true when found
    bool AbrirDocumento(int numero) override;
    // QCTE, QNFE, VCARGA and NCARGA from the lists
    void Totalizadores();
    bool Grava() override;
    // "MDFe": the transmission of the manifest on show
    void cmdMDFeClick();

protected:
    void FormShow() override;
    void NovoRegistro(ClientDataSet &dados) override;
    void Manutencao(ClientDataSet &dados, int tag) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override;
    bool IncluirLinha(GradeEditavel &grade) override;
    void EnterNaLinha(GradeEditavel &grade, const QString &campo) override;
    std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &grade, const QString &campo) override;
    QString Pesquisar(const QString &classe) override;

private:
    void montarListas();
    void montarTela();
    void abrirListas(int numero);
    void calcularManifesto(ClientDataSet &ds);
    ClientDataSet *listaDa(GradeEditavel &grade);
    Connection &conexao() const { return ConexaoDocumento(); }
};

// the manifest form and its transmission in the form catalogue, and the data module
void RegistrarFormulariosMDFe();
#pragma GCC visibility pop
