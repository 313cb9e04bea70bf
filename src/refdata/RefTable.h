#pragma once
// A data asset with no content and no behaviour; a placeholder type that
// table-holding assets derive from.

namespace pinloop {

class RefTable {};

}  // namespace pinloop
