// PlanilhaXlsx: a workbook written as an .xlsx file (libxlsxwriter) for the
// reports that hand their rows to a spreadsheet. No widgets: a report fills
// the cells, the workbook is written to a temporary name beside the final
// one and takes that name only when it is whole, and the caller opens it
// with the desktop's program (AbrirPlanilha).
//
//     PlanilhaXlsx p(QStringLiteral("Entrada"));
//     const int cab = p.formato({.fonte = "Arial", .negrito = true, ...});
//     p.texto(0, 0, "Lançamento", cab);
//     p.numero(1, 8, 10.5, moeda);
//     p.formula(2, 8, "=SUM(I2:I2)");
//     p.gravar(caminho);
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// the workbook could not be written (folder, disk, name)
class PlanilhaInvalida : public std::runtime_error
{
public:
    explicit PlanilhaInvalida(const QString &motivo);
};

// the look of a cell; colours as 0xRRGGBB, -1 for none
struct FormatoCelula {
    QString fonte;
    double tamanho = 0;
    bool negrito = false;
    bool italico = false;
    int corFonte = -1;
    int corFundo = -1; // a solid fill
    QString numero;    // number format ("R$ #.##0,00_);(R$ #.##0,00)")
};

// a colour as the spreadsheet's automation gives it (0xBBGGRR) in 0xRRGGBB
int CorDeBGR(int bgr);

class PlanilhaXlsx
{
public:
    explicit PlanilhaXlsx(const QString &nomeAba);
    ~PlanilhaXlsx();
    PlanilhaXlsx(const PlanilhaXlsx &) = delete;
    PlanilhaXlsx &operator=(const PlanilhaXlsx &) = delete;

    // a format to give cells; answers its handle (0 = the default look)
    int formato(const FormatoCelula &f);
    // cells from (0, 0) = A1; a later value of the same cell replaces it
    void texto(int linha, int coluna, const QString &valor, int formato = 0);
    void numero(int linha, int coluna, double valor, int formato = 0);
    void formula(int linha, int coluna, const QString &formula, int formato = 0);
    // an empty cell that keeps its format
    void vazio(int linha, int coluna, int formato);
    // the format of a cell already written (its value kept)
    void formatar(int linha, int coluna, int formato);
    // every column as wide as its longest text (the sheet's "fit columns")
    void ajustarColunas() { ajustar_ = true; }

    // writes the workbook at caminho through a temporary file beside it;
    // throws PlanilhaInvalida and leaves caminho untouched on failure
    void gravar(const QString &caminho) const;

private:
    struct Celula {
        enum class Tipo { Vazio, Texto, Numero, Formula } tipo = Tipo::Vazio;
        QString texto;
        double numero = 0;
        int formato = 0;
    };
    Celula &celula(int linha, int coluna);

    QString aba_;
    std::vector<FormatoCelula> formatos_;
    std::map<std::pair<int, int>, Celula> celulas_;
    bool ajustar_ = false;
};

// A name for this run's file in the folder: base + "_yyyyMMdd_hhmmss.xlsx",
// with "_2", "_3" ... when a file of that name exists already.
QString NovoNomePlanilha(const QString &pasta, const QString &base);

// The folder the exports go to: the installation's setting
// PASTAS/EXPORTACAO, by default the drive-C root.
QString PastaExportacaoInstalacao();

// Opens a written file with the desktop's program for it (QDesktopServices
// unless another opener is installed; tests install a recorder).
using AbridorPlanilha = std::function<void(const QString &caminho)>;
AbridorPlanilha DefinirAbridorPlanilha(AbridorPlanilha abridor);
void AbrirPlanilha(const QString &caminho);
#pragma GCC visibility pop
