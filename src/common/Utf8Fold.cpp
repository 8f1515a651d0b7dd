#include "common/Utf8Fold.h"

#include "common/Cp1252.h"

#include <QStringList>
#include <array>

namespace Common {

namespace {

// Folding table by lead byte: "second byte[-last]:text" entries, second bytes
// in hexadecimal. A second byte not listed folds to nothing. Letters without
// a plain counterpart fold to the letter they look like (thorn "P", sharp s "B").
struct LeadRow {
    unsigned char lead;
    const char* entries;
};

const LeadRow kRows[] = {
    {0xC3, "80-85:A;86:AE;87:C;88-8B:E;8C-8F:I;90:D;91:N;92-96:O;97:x;98:O;99-9C:U;9D:Y;9E:P;9F:B;"
           "A0-A5:a;A6:ae;A7:c;A8-AB:e;AC-AF:i;B0:d;B1:n;B2-B6:o;B8:o;B9-BC:u;BD:y;BE:p;BF:y"},
    {0xC4, "80:A;81:a;82:A;83:a;84:A;85:a;86:C;87:c;88:C;89:c;8A:C;8B:c;8C:C;8D:c;8E:D;8F:d;90:D;91:d;92:E;93:e;"
           "94:E;95:e;96:E;97:e;98:E;99:e;9A:E;9B:e;9C:G;9D:g;9E:G;9F:g;A0:G;A1:g;A2:G;A3:g;A4:H;A5:h;A6:H;A7:h;"
           "A8:I;A9:i;AA:I;AB:i;AC:I;AD:i;AE:I;AF:i;B0:I;B1:i;B2:IJ;B3:ij;B4:J;B5:j;B6:K;B7-B8:k;B9:L;BA:l;BB:L;"
           "BC:l;BD:L;BE:l;BF:L"},
    {0xC5, "80:l;81:L;82:l;83:N;84:n;85:N;86:n;87:N;88:n;89:'n;8A:N;8B:n;8C:O;8D:o;8E:O;8F:o;90:O;91:o;92:OE;93:oe;"
           "94:R;95:r;96:R;97:r;98:R;99:r;9A:S;9B:s;9C:S;9D:s;9E:S;9F:s;A0:S;A1:s;A2:T;A3:t;A4:T;A5:t;A6:T;A7:t;"
           "A8:U;A9:u;AA:U;AB:u;AC:U;AD:u;AE:U;AF:u;B0:U;B1:u;B2:U;B3:u;B4:W;B5:w;B6:Y;B7:y;B8:Y;B9:Z;BA:z;BB:Z;"
           "BC:z;BD:Z;BE:z;BF:f"},
    {0xC6, "80:b;81:B;82-85:b;87:C;88:c;89-8A:D;8B-8C:d;90:E;91:F;92:f;93:G;96-97:I;98:K;99:k;9A:l;9C:W;9D:n;"
           "9F-A0:O;A1:o;A2:OI;A4:P;A5:p;A6:R;AB:t;AC:T;AD:t;AE:T;AF:U;B0:u;B3:Y;B4:y;B5:Z;B6:z;BB:2;BC-BD:5"},
    {0xC7, "80:|;81:||;83:!;84:DZ;85:Dz;86:dz;87:LJ;88:Lj;89:lj;8A:NJ;8B:Nj;8C:nj;8D:A;8E:a;8F:I;90:i;91:O;92:o;"
           "93:U;94:u;95:U;96:u;97:U;98:u;99:U;9A:u;9B:U;9C:u;9E:A;9F:a;A0:A;A1:a;A2:AE;A3:ae;A4:G;A5:g;A6:G;A7:g;"
           "A8:K;A9:k;AA:O;AB:o;AC:O;AD:o;B0:j;B1:DZ;B2:Dz;B3:dz;B4:G;B5:g;B6:H;B8:N;B9:n;BA:A;BB:a;BC:AE;BD:ae;"
           "BE:O;BF:o"},
    {0xC8, "80:A;81:a;82:A;83:a;84:E;85:e;86:E;87:e;88:I;89:i;8A:I;8B:i;8C:O;8D:o;8E:O;8F:o;90:R;91:r;92:R;93:r;"
           "94:U;95:u;96:U;97:u;98:S;99:s;9A:T;9B:t;9E:H;9F:h;A0:N;A1:d;A4:Z;A5:z;A6:A;A7:a;A8:E;A9:e;AA:O;AB:o;"
           "AC:O;AD:o;AE:O;AF:o;B0:O;B1:o;B2:Y;B3:y;B4:l;B5:n;B6:t;B7:j;B8:db;B9:qp;BA:A;BB:C;BC:c;BD:L;BE:T;BF:s"},
    {0xC9, "80:z;83:B;84:U;85:c;86:E;87:e;88:J;89:j;8A:Q;8B:q;8C:R;8D:r;8E:Y;8F:y;93:b;96-97:d;9F:j;A0-A1:g;A2:G;"
           "A6-A7:h;A8-A9:i;AA:I;AB-AD:l;B0-B1:w;B4:N;B5:o;B6:OE;BC-BE:r"},
    {0xCA, "80:R;82:s;84:j;88:t;89:u;8F:Y;90-91:z;97:C;98:O;99:B;9B:G;9C:H;9D:j;9F:L;A0:Q;A1:l;A2:s;A3:dz;A5:dz;"
           "A6:ts;A8:tc;AA:ls;AB:lz;B0-B1:h;B2:j;B3-B5:r;B7:w;B8:y"},
    {0xCE, "86:A;88:E;89:H;8A:I;8C:O;8E:Y;90:i;91:A;92:B;95:E;96:Z;97:H;99:I;9A:K;9C:M;9D:N;9F:O;A1:P;A4:T;A5:Y;"
           "A7:X;AA:I;AB:Y;AC:a;AF:i;B0:u;B1:a;B2:B;B3:y;B9:i;BA:k;BC:u;BD:v;BF:o"},
    {0xCF, "81:p;84:t;85:u;87:x;89:w;8A:i;8B:u;8C:o;8D:u;8E:w;92-94:Y;9C:F;9D:f"},
};

// table[lead - 0xC0][second - 0x80]
using Table = std::array<std::array<QString, 64>, 32>;

Table buildTable() {
    Table table;
    for (const LeadRow& row : kRows) {
        const QStringList entries = QString::fromLatin1(row.entries).split(u';');
        for (const QString& entry : entries) {
            const qsizetype colon = entry.indexOf(u':');
            const QString range = entry.left(colon);
            const QString text = entry.mid(colon + 1);
            const int first = range.left(2).toInt(nullptr, 16);
            const int last = range.size() > 2 ? range.mid(3, 2).toInt(nullptr, 16) : first;
            for (int b = first; b <= last; ++b)
                table[row.lead - 0xC0][b - 0x80] = text;
        }
    }
    return table;
}

const Table& foldingTable() {
    static const Table table = buildTable();
    return table;
}

} // namespace

QString UTF8toString(const QByteArray& bytes) {
    const Table& table = foldingTable();
    QString result;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes.at(i));
        if (b >= 0xF0) {
            i += 4;
        } else if (b >= 0xE0) {
            i += 3;
        } else if (b >= 0xC0) {
            if (i + 1 >= n)
                break;
            const unsigned char second = static_cast<unsigned char>(bytes.at(i + 1));
            if (second >= 0x80 && second <= 0xBF)
                result += table[b - 0xC0][second - 0x80];
            i += 2;
        } else {
            result += Cp1252::toUnicode(b);
            ++i;
        }
    }
    return result;
}

QString UTF8toString(const QString& value) {
    QByteArray bytes;
    bytes.reserve(value.size());
    for (QChar c : value)
        bytes.append(static_cast<char>(Cp1252::byteOf(c)));
    return UTF8toString(bytes);
}

} // namespace Common
