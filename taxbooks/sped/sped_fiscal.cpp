#include "taxbooks/sped/sped_fiscal.h"

#include <QDir>

using RegistroFixo::ArquivoInvalido;
using RegistroFixo::CampoInvalido;

const Sped::Familia &TSpedFiscal::Familia()
{
    // block 1 comes right after block 0 here, although it is the file's
    // last data block
    static const Sped::Familia familia{
        {"0000", "0001", "0005", "0100", "0150", "0190", "0200", "0220", "0450", "0460", "0990", "1001", "1010",
         "1300", "1310", "1320", "1350", "1360", "1370", "1990", "C001", "C100", "C110", "C114", "C170", "C190",
         "C300", "C310", "C320", "C321", "C400", "C405", "C410", "C420", "C425", "C490", "C500", "C510", "C590",
         "C990", "D001", "D100", "D190", "D500", "D590", "D990", "E001", "E100", "E110", "E111", "E116", "E200",
         "E210", "E250", "E500", "E510", "E520", "E990", "G001", "G990", "H001", "H005", "H010", "H990", "K001",
         "K990", "9001"},
        {"9900", "9990", "9999"}};
    return familia;
}

TSpedFiscal::TSpedFiscal() : blocos_(Familia()) {}

TSpedFiscal::~TSpedFiscal() = default;

void TSpedFiscal::Abertura()
{
    arquivo_.reset();
    blocos_.zerar();
    const QString caminho = Pasta.isEmpty() ? Arquivo : QDir(Pasta).filePath(Arquivo);
    arquivo_ = std::make_unique<RegistroFixo::ArquivoSaida>(caminho, 0, RegistroFixo::Codificacao::Latin1);
    Arquivo = caminho;
}

void TSpedFiscal::linha(const QString &codigo, const QString &texto)
{
    if (!arquivo_)
        throw ArquivoInvalido(QStringLiteral("O arquivo do SPED Fiscal não está aberto"));
    arquivo_->gravar(texto);
    blocos_.contar(codigo);
}

void TSpedFiscal::gravar(const RegistroDelimitado::Registro &registro, const RegistroDelimitado::Linha &valores)
{
    QString texto;
    try {
        texto = registro.escrever(valores, RegistroFixo::Codificacao::Latin1);
    } catch (const CampoInvalido &e) {
        throw CampoInvalido(QStringLiteral("Linha %1 do arquivo: %2")
                                .arg((arquivo_ ? arquivo_->linhas() : 0) + 1)
                                .arg(e.motivo()));
    }
    linha(QLatin1String(registro.codigo()), texto);
}

void TSpedFiscal::abrirBloco(const char *codigo, const QString &indicador)
{
    const QLatin1String c(codigo);
    if (indicador.contains(QLatin1Char('|')) || indicador.contains(QLatin1Char('\r')) ||
        indicador.contains(QLatin1Char('\n')))
        throw CampoInvalido(QStringLiteral("Registro %1: indicador inválido \"%2\"").arg(c, indicador));
    linha(c, QLatin1Char('|') + c + QLatin1Char('|') + indicador + QLatin1Char('|'));
}

void TSpedFiscal::fecharBloco(const char *fechamento)
{
    if (!arquivo_)
        throw ArquivoInvalido(QStringLiteral("O arquivo do SPED Fiscal não está aberto"));
    const QLatin1String c(fechamento);
    const int total = blocos_.fecharBloco(c);
    arquivo_->gravar(QLatin1Char('|') + c + QLatin1Char('|') + QString::number(total) + QLatin1Char('|'));
}

void TSpedFiscal::AberturaBlocoC(const QString &indicador) { abrirBloco("C001", indicador); }
void TSpedFiscal::AberturaBlocoD(const QString &indicador) { abrirBloco("D001", indicador); }
void TSpedFiscal::AberturaBlocoE(const QString &indicador) { abrirBloco("E001", indicador); }
void TSpedFiscal::AberturaBlocoG(const QString &indicador) { abrirBloco("G001", indicador); }
void TSpedFiscal::AberturaBlocoH(const QString &indicador) { abrirBloco("H001", indicador); }
void TSpedFiscal::AberturaBlocoK(const QString &indicador) { abrirBloco("K001", indicador); }
void TSpedFiscal::AberturaBloco1(const QString &indicador) { abrirBloco("1001", indicador); }
void TSpedFiscal::AberturaBloco9() { abrirBloco("9001", QStringLiteral("0")); }

void TSpedFiscal::FecharBloco0() { fecharBloco("0990"); }
void TSpedFiscal::FecharBloco1() { fecharBloco("1990"); }
void TSpedFiscal::FecharBlocoC() { fecharBloco("C990"); }
void TSpedFiscal::FecharBlocoD() { fecharBloco("D990"); }
void TSpedFiscal::FecharBlocoE() { fecharBloco("E990"); }
void TSpedFiscal::FecharBlocoG() { fecharBloco("G990"); }
void TSpedFiscal::FecharBlocoH() { fecharBloco("H990"); }
void TSpedFiscal::FecharBlocoK() { fecharBloco("K990"); }

void TSpedFiscal::Registro9900(const QString &codigo, int contagem)
{
    linha(QStringLiteral("9900"),
          QStringLiteral("|9900|") + codigo + QLatin1Char('|') + QString::number(contagem) + QLatin1Char('|'));
}

void TSpedFiscal::Fechar()
{
    if (!arquivo_)
        throw ArquivoInvalido(QStringLiteral("O arquivo do SPED Fiscal não está aberto"));
    // 9001 once, whether or not the generation opened block 9 itself
    if (blocos_.contador(QStringLiteral("9001")) == 0)
        AberturaBloco9();
    for (const QString &l : blocos_.linhas9900e9990())
        arquivo_->gravar(l);
    arquivo_->gravar(blocos_.linha9999());
    arquivo_->fechar();
    arquivo_.reset();
}
