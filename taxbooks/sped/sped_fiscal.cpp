/*
 * Ties the shared file writer to the register order of SPED Fiscal: Abertura builds the path and
 * opens the file, and Fechar adds block 9 and the 9999 line.
 */
#include "taxbooks/sped/sped_fiscal.h"

#include <QDir>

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
    // Blocos keeps only a reference to the family, so it has to be a static that outlives the
    // writer.
    return familia;
}

TSpedFiscal::TSpedFiscal() : Sped::Arquivo(Familia(), QStringLiteral("SPED Fiscal")) {}

void TSpedFiscal::Abertura()
{
    const QString caminho = Pasta.isEmpty() ? Arquivo : QDir(Pasta).filePath(Arquivo);
    abrir(caminho);
    // Changed only after abrir succeeds, so a failed opening leaves the name as it was set.
    Arquivo = caminho;
}

void TSpedFiscal::Fechar()
{
    escreverBloco9();
    terminar();
}
